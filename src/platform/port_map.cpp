#include "platform/port_map.h"

// Placeholder until the settings store lands: the map knows no numbers yet,
// device paths resolve to themselves.
namespace platform {

std::optional<std::string> PortMap::devicePathOf(unsigned) { return std::nullopt; }

unsigned PortMap::numberFor(const std::string&, const std::string&) { return 0; }

std::optional<std::string> PortMap::resolve(std::string_view userText) {
    if (!userText.empty() && userText.front() == '/') return std::string(userText);
    return std::nullopt;
}

}  // namespace platform
