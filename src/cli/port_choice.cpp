/*
 * Turns the user's port choice into a device path to open. An explicit --port goes through the
 * port map; otherwise the COM number stored under "LocalPortDw" is looked up. If no path results
 * but the virtual port registry knows the number, the serial layer's ENOENT message replaces the
 * generic one. Every failure is a JException whose first line is "Could not open serial port!".
 */
#include "cli/port_choice.h"

#include <cerrno>

#include "framework/registry_value.h"
#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "platform/virtual_port_registry.h"
#include "platform/port_map.h"

namespace cli {

namespace {

// A virtual product's number whose server has stopped is said so in plain words.
void refuseStoppedVirtual(const std::string& failure, const std::string& portText) {
    // Only digits after a "COM" or "com" prefix are read, and a non-digit returns at once. For
    // device paths, "COM0" or any other text, n stays 0, and the caller gives its generic message.
    unsigned n = 0;
    if (portText.size() > 3 && (portText.rfind("COM", 0) == 0 || portText.rfind("com", 0) == 0))
        for (std::size_t i = 3; i < portText.size() && n < 100000; ++i) {
            if (portText[i] < '0' || portText[i] > '9') return;
            n = n * 10 + static_cast<unsigned>(portText[i] - '0');
        }
    // Only a number the registry reports as virtual is refused here. For example, "COM7" gives n =
    // 7; if 7 is virtual, the message carries the serial layer's ENOENT text for "COM7".
    if (n != 0 && platform::VirtualPortRegistry::isVirtual(n))
        throw JException(failure + CSerialException(ENOENT, "COM" + std::to_string(n)).GetErrorMessage());
}

}  // namespace

std::string PortChoice::devicePath(const CliContext& context) {
    const std::string failure = "Could not open serial port!\n";
    if (context.options.port) {
        if (auto path = platform::PortMap::resolve(*context.options.port)) return *path;
        refuseStoppedVirtual(failure, *context.options.port);
        throw JException(failure + "The port " + *context.options.port +
                         " is not known (give COMn from `vokarapro-cli ports` or a device path).");
    }
    std::uint32_t number = 0;
    CRegistryValue("LocalPortDw", CRegistryValue::Type::Dword).ReadDword(number);
    // number is 0 before the read, so a 0 afterwards is taken to mean no chosen port.
    if (number == 0)
        throw JException(failure + "No local port is chosen: pick one on the Settings page or give --port.");
    if (auto path = platform::PortMap::devicePathOf(number)) return *path;
    refuseStoppedVirtual(failure, "COM" + std::to_string(number));
    throw JException(failure + "COM" + std::to_string(number) + " is not present on this machine.");
}

}  // namespace cli
