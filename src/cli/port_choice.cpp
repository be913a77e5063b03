#include "cli/port_choice.h"

#include "app/registry_value.h"
#include "link/j_exception.h"
#include "platform/port_map.h"

namespace cli {

std::string PortChoice::devicePath(const CliContext& context) {
    const std::string failure = "Could not open serial port!\n";
    if (context.options.port) {
        if (auto path = platform::PortMap::resolve(*context.options.port)) return *path;
        throw JException(failure + "The port " + *context.options.port +
                         " is not known (give COMn from `vokarapro-cli ports` or a device path).");
    }
    std::uint32_t number = 0;
    CRegistryValue("LocalPortDw", CRegistryValue::Type::Dword).ReadDword(number);
    if (number == 0)
        throw JException(failure + "No local port is chosen: pick one on the Settings page or give --port.");
    if (auto path = platform::PortMap::devicePathOf(number)) return *path;
    throw JException(failure + "COM" + std::to_string(number) + " is not present on this machine.");
}

}  // namespace cli
