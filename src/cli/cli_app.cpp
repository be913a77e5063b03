/*
 * Runs the command line. The version, help and usage cases are handled first. Otherwise the named
 * command from the command table runs, with an optional trace file and a terminal front end set up
 * around it. Every outcome comes back as an exit status: the exception type picks 1 or 2, and its
 * message goes to err.
 */
#include "cli/cli_app.h"

#include <exception>
#include <iostream>
#include <optional>

#include "cli/cli_context.h"
#include "cli/cli_front_end.h"
#include "cli/command_table.h"
#include "cli/refused_without_force.h"
#include "cli/trace_file.h"
#include "cli/unanswered_question.h"
#include "cli/usage_error.h"
#include "link/j_exception.h"
#include "platform/version.h"

namespace cli {
namespace {

constexpr const char* kGlobalOptions =
    "  --port PORT  COM3 (a number of the port map) or a device path; default: the stored local port\n"
    "  --yes, --no  answer the program's questions Yes/OK or No/Cancel\n"
    "  --force      with --yes, also answer Yes to a warning that the product or the file may be the wrong\n"
    "               one (without it the command stops there with exit status 1)\n"
    "  --quiet      no progress bar and no information messages (warnings, errors and questions still print)\n"
    "  --trace FILE append every frame sent or received to FILE: milliseconds since the start, > sent or\n"
    "               < received, baud rate, the bytes in hex and what they are\n"
    "  --version    the program's name and version\n"
    "  --help       this text; COMMAND --help: the command's own\n";

constexpr const char* kExitStatus =
    "\nExit status: 0 success, 1 the operation failed, 2 usage error or an unanswered question.\n";

void printUsage(std::ostream& os) {
    os << "usage: vokarapro-cli [--port PORT] [--yes | --no] [--force] [--quiet] [--trace FILE] COMMAND [ARGS]\n"
          "\n"
       << kGlobalOptions << "\ncommands:\n";
    // Each command gets one line with its name and synopsis, then its summary indented on the next
    // line.
    for (const auto& command : commandTable()) {
        os << "  " << command.name;
        if (!command.synopsis.empty()) os << ' ' << command.synopsis;
        os << "\n      " << command.summary << '\n';
    }
    os << kExitStatus;
}

void printCommandHelp(std::ostream& os, const Command& command) {
    os << "usage: vokarapro-cli [global options] " << command.name;
    if (!command.synopsis.empty()) os << ' ' << command.synopsis;
    os << "\n\n" << command.summary << ".\n";
    if (!command.options.empty()) os << "\noptions:\n" << command.options;
    // moreHelp is optional text, produced on demand and printed after the options.
    if (command.moreHelp) os << command.moreHelp();
    os << "\nglobal options:\n" << kGlobalOptions << kExitStatus;
}

}  // namespace

int runCli(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    try {
        CliContext context{GlobalOptions::extract(args), out, err};
        if (context.options.version) {
            out << "vokarapro-cli " << VOKARA_VERSION << '\n';
            return kExitOk;
        }
        // A lone "-" is not treated as an option; any longer word starting with a dash in front of
        // the command is rejected.
        if (!args.empty() && args.front().size() > 1 && args.front()[0] == '-')
            throw UsageError("unknown option " + args.front() + " (vokarapro-cli --help lists the options)");
        // "help COMMAND" works like "COMMAND --help". "help" alone or with an unknown name prints
        // the usage to out with status 0, while no command at all prints it to err with status 2.
        if (!args.empty() && args.front() == "help") {
            args.erase(args.begin());
            context.options.help = true;
        }
        if (context.options.help || args.empty()) {
            if (!args.empty()) {
                if (const Command* command = findCommand(args.front())) {
                    printCommandHelp(out, *command);
                    return kExitOk;
                }
            }
            printUsage(context.options.help ? out : err);
            return context.options.help ? kExitOk : kExitUsage;
        }
        const std::string name = args.front();
        args.erase(args.begin());
        const Command* command = findCommand(name);
        if (!command) throw UsageError("unknown command \"" + name + "\" (vokarapro-cli --help lists the commands)");
        std::optional<TraceFile> trace;
        // The trace is constructed before the front end, so it is destroyed after it; its contents
        // are written out only once the handler has returned.
        if (context.options.trace) trace.emplace(*context.options.trace);
        CliFrontEnd frontEnd(context.options, err);
        int status = command->handler(context, args);
        if (trace && !trace->WriteOut()) {
            err << "vokarapro-cli: could not write the trace file " << trace->Path() << '\n';
            // A trace that cannot be written turns success into failure but leaves an earlier
            // failure status as it was.
            if (status == kExitOk) status = kExitFailed;
        }
        return status;
    } catch (const UsageError& e) {
        err << "vokarapro-cli: " << e.what() << '\n';
        return kExitUsage;
    } catch (const UnansweredQuestion& e) {
        err << "vokarapro-cli: " << e.what() << '\n';
        return kExitUsage;
    } catch (const RefusedWithoutForce& e) {
        err << "vokarapro-cli: " << e.what() << '\n';
        return kExitFailed;
    } catch (const JException& e) {
        err << e.GetText() << '\n';
        return kExitFailed;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return kExitFailed;
    }
}

int runCli(int argc, char** argv) {
    // Skips argv[0], the program name.
    std::vector<std::string> args(argv + 1, argv + argc);
    return runCli(std::move(args), std::cout, std::cerr);
}

}  // namespace cli
