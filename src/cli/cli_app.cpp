#include "cli/cli_app.h"

#include <cstdio>

namespace cli {

int runCli(int, char**) {
    std::puts("usage: vokarapro-cli [--port PORT] [--yes | --no] [--quiet] COMMAND [ARGS]");
    return 2;
}

}  // namespace cli
