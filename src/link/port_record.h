#pragma once
#include <string>
#include <vector>

// One serial port the machine offers, as the Settings page lists it.
struct PortRecord {
    std::string devicePath;    // what opens it: /dev/ttyUSB0, /dev/pts/5
    std::string portName;      // COM3; empty when no number could be given
    std::string friendlyName;  // FT232R USB UART (ttyUSB0) (COM3)
    bool onUsb = false;
    std::string description;

    bool operator==(const PortRecord&) const = default;
};

// In the order the ports were found.
using PortList = std::vector<PortRecord>;
