#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_context.h"

namespace cli {

using CommandHandler = int (*)(CliContext&, const std::vector<std::string>& args);

struct Command {
    std::string_view name;
    std::string_view synopsis;  // the arguments, as the help shows them
    std::string_view summary;
    CommandHandler handler;
    std::string_view options;  // the command's own options, one per line, as `COMMAND --help` shows them
    std::string (*moreHelp)() = nullptr;  // what else `COMMAND --help` shows
};

// Every command of vokarapro-cli, in the order the help lists them.
const std::vector<Command>& commandTable();
const Command* findCommand(std::string_view name);

// The handlers, one file each.
int portsCommand(CliContext&, const std::vector<std::string>& args);
int productsCommand(CliContext&, const std::vector<std::string>& args);
int rawCommand(CliContext&, const std::vector<std::string>& args);
int simulateCommand(CliContext&, const std::vector<std::string>& args);
int readCommand(CliContext&, const std::vector<std::string>& args);
int writeCommand(CliContext&, const std::vector<std::string>& args);
int defaultsCommand(CliContext&, const std::vector<std::string>& args);
int showCommand(CliContext&, const std::vector<std::string>& args);
int diffCommand(CliContext&, const std::vector<std::string>& args);
int flashCommand(CliContext&, const std::vector<std::string>& args);
int soundCommand(CliContext&, const std::vector<std::string>& args);
int playCommand(CliContext&, const std::vector<std::string>& args);
int stopCommand(CliContext&, const std::vector<std::string>& args);
int eraseCommand(CliContext&, const std::vector<std::string>& args);
int alarmTestCommand(CliContext&, const std::vector<std::string>& args);
std::string simulateHelp();

}  // namespace cli
