#include <exception>
#include <string>

#include "cli/command_table.h"
#include "cli/file_extension.h"
#include "cli/page_session.h"
#include "cli/remote_session.h"
#include "cli/terminal_text.h"
#include "cli/usage_error.h"
#include "compare/opened_whole.h"
#include "compare/setting_differences.h"
#include "link/j_exception.h"
#include "sound/sound_page.h"

namespace cli {
namespace {

// The product of a settings file: --product, else its extension.
std::string productOfFile(const std::string& file, const std::string& given) {
    if (!given.empty()) return given;
    const ProductEntry* owner = ProductCatalog::findByExtension(extensionOf(file));
    if (!owner) throw UsageError("diff: the product of \"" + file + "\" is not known by its extension (use --product)");
    return std::string(owner->id);
}

// One line per shown setting whose text differs: label, left value, right value.
int printDifferences(CliContext& context, CDialogProduct& left, CDialogProduct& right, bool withSounds) {
    const auto differences = compare::settingDifferences(left, right, withSounds);
    for (const auto& d : differences)
        context.out << terminalText(d.label + '\t' + d.left + '\t' + d.right) << '\n';
    return differences.empty() ? kExitOk : kExitFailed;
}

int compare(CliContext& context, const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::string device, product;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--device" || args[i] == "--product") {
            if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a product id");
            (args[i] == "--device" ? device : product) = args[i + 1];
            ++i;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            throw UsageError("diff: unknown option " + args[i]);
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != (device.empty() ? 2u : 1u))
        throw UsageError("usage: diff FILE1 FILE2 | diff FILE --device PRODUCT");

    const std::string leftProduct = device.empty() ? productOfFile(files[0], product) : device;
    const std::string rightProduct = productOfFile(files.back(), product);
    if (leftProduct != rightProduct) {
        context.err << "diff: " << (device.empty() ? "\"" + files[0] + "\"" : std::string("the device")) << " is of "
                    << leftProduct << " and \"" << files.back() << "\" of " << rightProduct
                    << "; only settings of one product are compared\n";
        return kExitUsage;
    }

    // A file without sounds leaves a device's sounds as they are (its write
    // keeps them), so sounds are compared only where every file holds some.
    PageSession right(context, rightProduct, false);
    if (!compare::openedWhole(right.page(), files.back())) return kExitUsage;
    if (device.empty()) {
        PageSession left(context, leftProduct, false);
        if (!compare::openedWhole(left.page(), files[0])) return kExitUsage;
        return printDifferences(context, left.page(), right.page(),
                                SoundPage::FileHasSounds(files[0]) && SoundPage::FileHasSounds(files[1]));
    }
    // The device read as `read` reads it, on the left: what it holds now,
    // then what the file would make of it.
    PageSession left(context, leftProduct, true);
    RemoteSession remote(context, left.page());
    if (!left.page().ReadProduct()) return remote.end(kExitUsage);
    return remote.end(printDifferences(context, left.page(), right.page(), SoundPage::FileHasSounds(files[0])));
}

}  // namespace

// Exit status as the diff program's: trouble of any kind is 2, never 1.
int diffCommand(CliContext& context, const std::vector<std::string>& args) {
    try {
        return compare(context, args);
    } catch (const UsageError&) {
        throw;
    } catch (const JException& e) {
        context.err << e.GetText() << '\n';
    } catch (const std::exception& e) {
        context.err << e.what() << '\n';
    }
    return kExitUsage;
}

}  // namespace cli
