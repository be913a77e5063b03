#include "cli/command_table.h"

namespace cli {

const std::vector<Command>& commandTable() {
    static const std::vector<Command> commands = {
        {"ports", "", "the serial ports the Settings page lists: friendly name, a tab, device path", portsCommand},
        {"products", "", "the product ids with their page names", productsCommand},
        {"raw", "short CMD VALUE [--timeout MS] [--baud B]\n"
                "    raw long CMD HEXBYTES --expect CODE [--read waitread|short|unchecked|fixed:COUNT] [--timeout MS] [--baud B]",
         "send one frame and print the reply", rawCommand},
        {"simulate", "PRODUCT [--fault SPEC]...",
         "start a virtual product on a new pseudo-terminal and serve until interrupted", simulateCommand},
    };
    return commands;
}

}  // namespace cli
