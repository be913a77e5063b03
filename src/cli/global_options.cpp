#include "cli/global_options.h"

#include "cli/usage_error.h"

namespace cli {

GlobalOptions GlobalOptions::extract(std::vector<std::string>& args) {
    GlobalOptions options;
    bool sawYes = false, sawNo = false;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--port") {
            if (i + 1 >= args.size()) throw UsageError("--port needs a port (COM3 or a device path)");
            options.port = args[++i];
        } else if (arg.rfind("--port=", 0) == 0) {
            options.port = arg.substr(7);
        } else if (arg == "--yes" || arg == "-y") {
            sawYes = true;
        } else if (arg == "--no") {
            sawNo = true;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--quiet" || arg == "-q") {
            options.quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else {
            rest.push_back(arg);
        }
    }
    if (sawYes && sawNo) throw UsageError("--yes and --no exclude each other");
    if (sawYes) options.answers = AnswerMode::Yes;
    if (sawNo) options.answers = AnswerMode::No;
    args = std::move(rest);
    return options;
}

}  // namespace cli
