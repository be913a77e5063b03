#include <ostream>

#include "cli/command_table.h"
#include "cli/usage_error.h"
#include "link/enumerate_ports.h"
#include "link/j_exception.h"

namespace cli {

// The entries the Settings page would list: those with a COM number.
int portsCommand(CliContext& context, const std::vector<std::string>& args) {
    if (!args.empty()) throw UsageError("ports takes no arguments");
    PortList ports;
    int status = kExitOk;
    try {
        EnumeratePorts(ports);
    } catch (const JException& e) {
        // The ports found before the failure are still worth listing.
        context.err << e.GetText() << '\n';
        status = kExitFailed;
    }
    for (const auto& port : ports)
        if (port.friendlyName.find("(COM") != std::string::npos)
            context.out << port.friendlyName << '\t' << port.devicePath << '\n';
    return status;
}

}  // namespace cli
