#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Runs vokarapro-cli with the process's arguments; returns the exit status.
int runCli(int argc, char** argv);

// The same with the arguments (without the program name) and the two streams
// given, for tests.
int runCli(std::vector<std::string> args, std::ostream& out, std::ostream& err);

}  // namespace cli
