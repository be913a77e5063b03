#include <string>

#include "cli/command_table.h"
#include "cli/page_session.h"
#include "cli/remote_session.h"
#include "cli/settings_file_check.h"
#include "cli/usage_error.h"
#include "sound/sound_page.h"
#include "ui/requests.h"

namespace cli {

int writeCommand(CliContext& context, const std::vector<std::string>& args) {
    std::vector<std::string> words;
    for (const auto& arg : args) {
        if (arg.size() > 1 && arg[0] == '-') throw UsageError("write: unknown option " + arg);
        words.push_back(arg);
    }
    if (words.size() != 2) throw UsageError("usage: write PRODUCT FILE");
    PageSession session(context, words[0], true);
    CDialogP_VK& page = session.page();
    // The window shows what it opened before its Write; here a file of the
    // wrong kind is a question, answered Yes by --yes only with --force.
    if (const auto problem =
            SettingsFileCheck::problem(page, session.product(), words[1], !page.WritesChangesOnly());
        problem && ui::AfxMessageBox(*problem, ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2 |
                                                   ui::MB_WRONGPRODUCT) != ui::IDYES) {
        context.err << "Nothing was written.\n";
        return kExitFailed;
    }
    RemoteSession remote(context, page);
    // A page that writes only its changes learns first what the device
    // holds, so exactly the settings in which the file differs are sent.
    if (page.WritesChangesOnly() && !page.ReadProduct()) return remote.end(kExitFailed);
    // A file without sounds keeps the device's: its index is read first, so
    // the write changes configuration, index and headers only. A file with
    // sounds lays the sound memory out anew with them.
    if (dynamic_cast<SoundPage*>(&page) && !SoundPage::FileHasSounds(words[1]) && !page.ReadProduct())
        return remote.end(kExitFailed);
    if (page.OpenSettings(words[1]).empty()) return remote.end(kExitFailed);
    // A file read only up to a damaged record is not written to a product.
    if (page.GetLoadStatus() == CDialogProduct::LoadStatus::Damaged) return remote.end(kExitFailed);
    return remote.end(page.WriteProduct() ? kExitOk : kExitFailed);
}

}  // namespace cli
