#pragma once

namespace cli {

// Runs vokarapro-cli with the process's arguments; returns the exit status.
int runCli(int argc, char** argv);

}  // namespace cli
