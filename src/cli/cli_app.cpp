#include "cli/cli_app.h"

#include <exception>
#include <iostream>

#include "cli/cli_context.h"
#include "cli/cli_front_end.h"
#include "cli/command_table.h"
#include "cli/unanswered_question.h"
#include "cli/usage_error.h"
#include "link/j_exception.h"

namespace cli {
namespace {

void printUsage(std::ostream& os) {
    os << "usage: vokarapro-cli [--port PORT] [--yes | --no] [--quiet] COMMAND [ARGS]\n"
          "\n"
          "  --port PORT  COM3 (a number of the port map) or a device path; default: the stored local port\n"
          "  --yes, --no  answer the program's questions Yes/OK or No/Cancel\n"
          "  --quiet      no progress bar and no information messages (warnings, errors and questions still print)\n"
          "\n"
          "commands:\n";
    for (const auto& command : commandTable()) {
        os << "  " << command.name;
        if (!command.synopsis.empty()) os << ' ' << command.synopsis;
        os << "\n      " << command.summary << '\n';
    }
    os << "\nExit status: 0 success, 1 the operation failed, 2 usage error or an unanswered question.\n";
}

}  // namespace

int runCli(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    try {
        CliContext context{GlobalOptions::extract(args), out, err};
        if (context.options.help || args.empty() || args.front() == "help") {
            printUsage(context.options.help || !args.empty() ? out : err);
            return context.options.help || !args.empty() ? kExitOk : kExitUsage;
        }
        const std::string name = args.front();
        args.erase(args.begin());
        CliFrontEnd frontEnd(context.options, err);
        for (const auto& command : commandTable())
            if (command.name == name) return command.handler(context, args);
        throw UsageError("unknown command \"" + name + "\" (vokarapro-cli --help lists the commands)");
    } catch (const UsageError& e) {
        err << "vokarapro-cli: " << e.what() << '\n';
        return kExitUsage;
    } catch (const UnansweredQuestion& e) {
        err << "vokarapro-cli: " << e.what() << '\n';
        return kExitUsage;
    } catch (const JException& e) {
        err << e.GetText() << '\n';
        return kExitFailed;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return kExitFailed;
    }
}

int runCli(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return runCli(std::move(args), std::cout, std::cerr);
}

}  // namespace cli
