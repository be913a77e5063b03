#pragma once
#include <iosfwd>

#include "cli/global_options.h"

namespace cli {

// What a command gets: the global options and where results (out) and
// messages (err) go.
struct CliContext {
    GlobalOptions options;
    std::ostream& out;
    std::ostream& err;
};

// Exit statuses of the command line.
enum ExitStatus : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

}  // namespace cli
