#include <string>

#include "cli/command_table.h"
#include "cli/page_session.h"
#include "cli/remote_session.h"
#include "cli/usage_error.h"

namespace cli {

void parseProductAndOutput(const std::vector<std::string>& args, const char* command, std::string& product,
                           std::string& output) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--output") {
            if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a file name");
            output = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            throw UsageError(std::string(command) + ": unknown option " + args[i]);
        } else if (product.empty()) {
            product = args[i];
        } else {
            throw UsageError(std::string(command) + ": unexpected argument \"" + args[i] + "\"");
        }
    }
    if (product.empty() || output.empty())
        throw UsageError(std::string("usage: ") + command + " PRODUCT -o FILE");
}

int readCommand(CliContext& context, const std::vector<std::string>& args) {
    std::string product, output;
    parseProductAndOutput(args, "read", product, output);
    PageSession session(context, product, true);
    RemoteSession remote(context, session.page());
    if (!session.page().ReadProduct()) return remote.end(kExitFailed);
    return remote.end(session.page().SaveSettings(output).empty() ? kExitFailed : kExitOk);
}

}  // namespace cli
