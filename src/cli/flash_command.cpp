/*
 * Downloads firmware through a headless firmware page. The arguments choose either a .hex file or
 * a built-in image, a given file must exist, and then the page is created with the command's port
 * forced. The page's Download outcome becomes the exit status. FirmwarePageSession ties the port
 * override to the page's lifetime.
 */
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "cli/command_table.h"
#include "cli/number_parser.h"
#include "cli/port_choice.h"
#include "cli/usage_error.h"
#include "firmware/built_in_image.h"
#include "firmware/firmware_dlg.h"

namespace cli {
namespace {

constexpr const char* kUsage = "usage: flash FILE.hex | flash --builtin N (N = 1..5)";

// The firmware page for one command: created headless, every port it and its
// loader open is the command's device.
class FirmwarePageSession {
public:
    explicit FirmwarePageSession(const std::string& device) {
        m_page.Create();
        CDialogP_VK::SetPortOverride(device);
    }
    // The window is destroyed first and the override is dropped after it, so later pages open
    // their own ports again.
    ~FirmwarePageSession() {
        m_page.DestroyWindow();
        CDialogP_VK::SetPortOverride(std::nullopt);
    }
    CFirmwareDlg& page() { return m_page; }

private:
    CFirmwareDlg m_page;
};

}  // namespace

int flashCommand(CliContext& context, const std::vector<std::string>& args) {
    std::optional<std::string> file;
    std::optional<int> builtIn;
    const int images = static_cast<int>(GetBuiltInImages().size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--builtin") {
            if (i + 1 >= args.size()) throw UsageError("--builtin needs N (1..5)");
            // The upper bound is the count of built-in images, but 0 passes the parser, so it is
            // refused on the next line. If there are five images, "0x5" gives 5 and "6" is too
            // large.
            const auto n = NumberParser::parse(args[++i], static_cast<std::uint32_t>(images), "--builtin");
            if (n == 0) throw UsageError("--builtin: N is 1..5");
            builtIn = static_cast<int>(n);
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            throw UsageError("flash: unknown option " + args[i]);
        } else if (!file) {
            file = args[i];
        } else {
            throw UsageError(kUsage);
        }
    }
    // Exactly one source is needed: both a file and --builtin, or neither, is a usage error.
    if (file.has_value() == builtIn.has_value()) throw UsageError(kUsage);

    if (file) {
        // The page would only forget a missing file; say what is wrong.
        std::error_code error;
        // The error_code overload keeps the check from throwing; a check that fails reads as "not
        // a file".
        if (!std::filesystem::is_regular_file(*file, error)) {
            context.err << "The firmware file " << *file << " does not exist or is not a file.\n";
            return kExitFailed;
        }
    }

    FirmwarePageSession session(PortChoice::devicePath(context));
    CFirmwareDlg& page = session.page();
    if (file)
        page.SelectFile(*file);
    else
        page.SelectBuiltInImage(*builtIn, false);  // the desktop program's stored choice stays

    switch (page.DownloadSelected()) {
    case CFirmwareDlg::DownloadOutcome::Done:
        // The size is the loader's count of used pages times 64, e.g. 12 pages give 768 bytes.
        context.out << page.GetFileName() << ": " << page.GetLoader().CountUsedPages() * 64 << " bytes downloaded\n";
        return kExitOk;
    case CFirmwareDlg::DownloadOutcome::Cancelled:
        context.err << "The firmware was not downloaded.\n";
        return kExitFailed;
    case CFirmwareDlg::DownloadOutcome::NoImage:
        // A message is written only when the page's file name is empty; for a built-in image,
        // value_or leaves the name blank.
        if (page.GetFileName().empty()) context.err << "The firmware file " << file.value_or("") << " is gone.\n";
        return kExitFailed;
    case CFirmwareDlg::DownloadOutcome::Failed:
        break;
    }
    return kExitFailed;
}

}  // namespace cli
