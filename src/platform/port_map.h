#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The program names a serial port by a number n, shown as COMn. The port map
// keeps, in the settings store, which device each number stands for, so a
// device keeps its number across restarts and re-plugging.
class PortMap {
public:
    // The device path that COM n stands for, if the map knows n.
    static std::optional<std::string> devicePathOf(unsigned n);

    // The number of a device: its known number, or the lowest free one, which
    // is then stored. stableName is the name that survives re-plugging
    // (/dev/serial/by-id/...) where the device has one, else its path.
    static unsigned numberFor(const std::string& stableName, const std::string& devicePath);

    // The number whose device is devicePath now; 0 when none is.
    static unsigned numberAt(const std::string& devicePath);

    // A port as a user gives it: "COM3" (any case) through the map, or a
    // device path as it stands. Empty when a COM number is unknown or the
    // text is neither.
    static std::optional<std::string> resolve(std::string_view userText);
};

}  // namespace platform
