/*
 * Prints the contents of a settings or object file, one tab-separated line per record. A product
 * page, from --product or guessed from the extension, lets values be shown as its controls show
 * them and lets page data and named objects be described; without one, only raw bytes and guesses
 * are printed. Output collects in a string stream and passes through terminalText at the end. This
 * happens even when damage stops the walk part-way, so everything read before it is still shown.
 */
#include <cstdio>
#include <optional>
#include <sstream>
#include <ostream>
#include <span>
#include <string>
#include <system_error>

#include "cli/command_table.h"
#include "cli/file_extension.h"
#include "cli/page_session.h"
#include "cli/sound_line.h"
#include "cli/terminal_text.h"
#include "cli/usage_error.h"
#include "compare/quoted_text.h"
#include "compare/shown_value.h"
#include "framework/bound_value.h"
#include "framework/damaged_file.h"
#include "framework/dialog_pvk_child.h"
#include "framework/file_bytes.h"
#include "framework/record_reader.h"
#include "link/j_exception.h"
#include "sound/sound_record.h"

namespace cli {
namespace {

std::string hexOf(std::span<const std::uint8_t> bytes) {
    // An empty value shows as a dash, so the column is never blank.
    if (bytes.empty()) return "-";
    std::string text;
    char cell[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(cell, sizeof cell, i ? " %02X" : "%02X", bytes[i]);
        text += cell;
    }
    return text;
}

// What the bytes of an unknown control most likely are: a NUL-terminated
// text, a 16-bit number, or nothing to say.
std::string guessText(std::span<const std::uint8_t> value) {
    // A text must end in its NUL and have no earlier NUL and no control byte other than CR, LF and
    // tab; for example, 41 42 00 is shown quoted as AB.
    if (!value.empty() && value.back() == 0) {
        bool text = true;
        for (std::size_t i = 0; i + 1 < value.size(); ++i)
            if (value[i] == 0 || (value[i] < 0x20 && value[i] != '\r' && value[i] != '\n' && value[i] != '\t'))
                text = false;
        if (text) return compare::quotedText(std::string(value.begin(), value.end() - 1));
    }
    // Two bytes are read little-endian: 34 12 gives 4660.
    if (value.size() == 2) return std::to_string(value[0] | value[1] << 8);
    return "-";
}

// Prints records recursively. m_page is the top page, and records nested in a named object are
// printed against each matching child page with that child's id base.
class FilePrinter {
public:
    FilePrinter(std::ostream& out, CDialogProduct* page) : m_out(out), m_page(page) {}

    // slack goes to RecordReader unchanged: show passes 1 for settings files and 0 for object
    // files, and nested objects use 0.
    void walk(std::span<const std::uint8_t> bytes, std::size_t slack) {
        framework::RecordReader reader(bytes, slack);
        while (auto record = reader.Next()) printRecord(*record, m_page, 0, "");
    }

private:
    void printRecord(const framework::Record& r, CDialogProduct* page, int idBase, const std::string& indent) {
        using namespace framework;
        const auto payload = r.payload;
        switch (r.type) {
            case kControlRecord: {
                if (payload.size() < kControlHeaderSize) throw DamagedFile("a control record is shorter than its header");
                const std::uint32_t id = ReadU32(payload.data());
                const std::uint32_t format = ReadU32(payload.data() + 4);
                const auto value = payload.subspan(kControlHeaderSize);
                // Child pages store ids offset by their id base, so label and value are looked up
                // with the relative id while the stored id is printed. For example, 1005 under
                // base 1000 is looked up as 5; at the top the base is 0.
                const int ownId = static_cast<int>(id - static_cast<std::uint32_t>(idBase));
                m_out << indent << "control\t" << id << '\t' << label(page, ownId) << "\tformat " << format << '\t'
                      << text(page, ownId, format, value) << '\t' << hexOf(value) << '\n';
                return;
            }
            case kPageDataRecord:
                m_out << indent << "page-data\tlength " << payload.size();
                // Page data of 1 to 64 bytes is also dumped in hex; longer data shows only its
                // length.
                if (!payload.empty() && payload.size() <= 64) m_out << '\t' << hexOf(payload);
                m_out << '\n';
                if (page) printSettings(page->DescribePageData(payload), indent + "\t");
                return;
            case kNamedObjectRecord: {
                if (payload.size() < kNameFieldSize) throw DamagedFile("a named object is shorter than its name field");
                std::size_t n = 0;
                while (n < kNameFieldSize && payload[n] != 0) ++n;
                const std::string name(payload.begin(), payload.begin() + static_cast<long>(n));
                const auto object = payload.subspan(kNameFieldSize);
                m_out << indent << "object\t" << compare::quotedText(name) << "\tlength " << object.size() << '\n';
                if (name == SoundRecord::kTypeName) {
                    const auto clip = SoundClipFromRecord(object.data(), object.size());
                    m_out << indent << '\t' << soundLine(*clip) << '\n';
                    return;
                }
                if (!page) return;
                printSettings(page->DescribeNamedObject(name, object), indent + "\t");
                // Each child page whose type matches the name gets the object's inner records
                // printed one tab deeper.
                for (CDialogPVK_Child* child : page->GetChildPages()) {
                    if (!child->IsType(name)) continue;
                    RecordReader inner(object, 0);
                    while (auto record = inner.Next()) printRecord(*record, child, child->GetIdBase(), indent + "\t");
                }
                return;
            }
            default:
                // Unknown record types are listed by number and length, and the walk goes on.
                m_out << indent << "record type " << r.type << "\tlength " << payload.size() << '\n';
        }
    }

public:
    void printSettings(const std::vector<framework::DescribedSetting>& settings, const std::string& indent) {
        for (const auto& s : settings) m_out << indent << s.label << '\t' << (s.isText ? compare::quotedText(s.value) : s.value) << '\n';
    }

private:
    static std::string label(CDialogProduct* page, int id) {
        if (!page) return "-";
        const std::string l = page->GetControlLabel(id);
        return l.empty() ? "-" : l;
    }

    // The value as the page's control shows it, where the page has the control.
    static std::string text(CDialogProduct* page, int id, std::uint32_t format, std::span<const std::uint8_t> value) {
        CBoundValue* control = page ? page->GetRegisteredControl(id) : nullptr;
        if (!control) return guessText(value);
        // The page would skip a value in a newer format when opening the file, so it is not
        // decoded here.
        if (control->GetFormat() < format) return "(newer layout than the page's: skipped when opened)";
        // This loads the page's control with the file's value so that shownValue formats it.
        control->SetData(static_cast<int>(value.size()), value.data(), format);
        return compare::shownValue(*control);
    }

    std::ostream& m_out;
    CDialogProduct* m_page;
};

}  // namespace

int showCommand(CliContext& context, const std::vector<std::string>& args) {
    std::string file, productId;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--product") {
            if (i + 1 >= args.size()) throw UsageError("--product needs a product id");
            productId = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            throw UsageError("show: unknown option " + args[i]);
        } else if (file.empty()) {
            file = args[i];
        } else {
            throw UsageError("show: unexpected argument \"" + args[i] + "\"");
        }
    }
    if (file.empty()) throw UsageError("usage: show FILE [--product PRODUCT]");
    // Without --product, the page is guessed from the extension; an unknown or shared extension
    // leaves no page.
    if (productId.empty())
        if (const ProductEntry* byExtension = ProductCatalog::findByExtension(extensionOf(file)))
            productId = byExtension->id;

    std::vector<std::uint8_t> bytes;
    try {
        bytes = framework::FileBytes::Read(file);
    } catch (const std::system_error& e) {
        throw JException(framework::FileBytes::Describe("Could not open the file", file, e.code().message()));
    }
    std::optional<PageSession> session;
    if (!productId.empty()) session.emplace(context, productId, false);
    CDialogProduct* page = session ? &session->page() : nullptr;

    // Everything shown comes from the file or the page, in Latin-1.
    std::ostringstream shown;
    const auto flushShown = [&] { context.out << terminalText(shown.str()); };
    FilePrinter printer(shown, page);
    const std::span<const std::uint8_t> all(bytes);
    try {
        if (bytes.size() < 4) throw framework::DamagedFile("the file is shorter than its version word");
        const std::uint32_t first = framework::ReadU32(bytes.data());
        // When the page recognises the whole file as a data file of its own, its description is
        // printed instead of a record walk.
        const auto dataFile = page ? page->DescribeDataFile(all) : std::nullopt;
        if (dataFile) {
            printer.printSettings(*dataFile, "");
        } else if (first <= 1) {
            shown << "settings file\tversion " << first;
            if (page) shown << '\t' << page->GetProductName();
            shown << '\n';
            printer.walk(all.subspan(4), 1);
        } else if (first == framework::kNamedObjectRecord && bytes.size() >= 8 &&
                   framework::ReadU32(bytes.data() + 4) == bytes.size() - 8) {
            shown << "object file\n";
            printer.walk(all, 0);
        } else if (CDialogProduct::IsNewerVersion(first)) {
            context.err << CDialogProduct::kNewerVersionText << '\n';
            return kExitFailed;
        } else {
            throw framework::DamagedFile("no settings or object file: it does not start with a file version");
        }
    } catch (const framework::DamagedFile& e) {
        // Lines printed before the damage are still written out, and then the reason goes to the
        // error stream.
        flushShown();
        context.err << CDialogProduct::kDamagedText << '\n' << "(" << e.what() << ")\n";
        return kExitFailed;
    } catch (...) {
        // Any other exception also writes out the partial output before passing on.
        flushShown();
        throw;
    }
    flushShown();
    return kExitOk;
}

}  // namespace cli
