#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

namespace testsupport {

// vokarapro-cli run in-process: exit status and both streams.
struct CliResult {
    int status;
    std::string out, err;
};

inline CliResult runCli(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = cli::runCli(std::move(args), out, err);
    return {status, out.str(), err.str()};
}

}  // namespace testsupport
