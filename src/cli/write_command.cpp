#include <string>

#include "cli/command_table.h"
#include "cli/page_session.h"
#include "cli/usage_error.h"

namespace cli {

int writeCommand(CliContext& context, const std::vector<std::string>& args) {
    std::vector<std::string> words;
    for (const auto& arg : args) {
        if (arg.size() > 1 && arg[0] == '-') throw UsageError("write: unknown option " + arg);
        words.push_back(arg);
    }
    if (words.size() != 2) throw UsageError("usage: write PRODUCT FILE");
    PageSession session(context, words[0], true);
    if (session.page().OpenSettings(words[1]).empty()) return kExitFailed;
    // A file read only up to a damaged record is not written to a product.
    if (session.page().GetLoadStatus() == CDialogProduct::LoadStatus::Damaged) return kExitFailed;
    return session.page().WriteProduct() ? kExitOk : kExitFailed;
}

}  // namespace cli
