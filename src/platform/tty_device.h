#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// A serial device of the machine as sysfs shows it under /sys/class/tty.
struct TtyDevice {
    std::string name;        // ttyUSB0
    std::string devicePath;  // /dev/ttyUSB0
    // /dev/serial/by-id/... that leads to the device; empty when it has none.
    std::string stableName;
    bool onUsb = false;
    // The USB device's strings (empty when absent or not on USB).
    std::string usbProduct;
    std::string usbManufacturer;
    std::string usbVendorId;   // four hex digits, as sysfs writes them
    std::string usbProductId;
};

// The class directory of tty devices (/sys/class/tty); tests point it at a
// fake tree with VOKARA_SYSFS_TTY_DIR.
std::filesystem::path sysfsTtyDirectory();

// Appends the serial devices that have a driver behind them, in natural name
// order (ttyS2 before ttyS10). Virtual consoles, pseudo-terminals and the
// legacy ttyS placeholders where no UART answers are left out. A device whose
// attributes cannot be read counts as having none. Throws std::system_error
// when the class directory cannot be read; what was found before stays in list.
void scanTtyDevices(std::vector<TtyDevice>& list);

}  // namespace platform
