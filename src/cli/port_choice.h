#pragma once
#include <string>

#include "cli/cli_context.h"

namespace cli {

// The device the command talks to: --port (COMn through the port map, or a
// device path), else the stored local port "LocalPortDw", as the pages do.
class PortChoice {
public:
    // Raises JException "Could not open serial port!" with the reason on a
    // second line when no device can be named.
    static std::string devicePath(const CliContext& context);
};

}  // namespace cli
