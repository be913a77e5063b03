/*
 * Builds the port list in three passes: recordOf turns each scanned tty device into a record, live
 * virtual ports are appended after, then every record is completed. A scan failure is only
 * remembered, so the records already built are still completed before JException is thrown.
 */
#include "link/enumerate_ports.h"

#include <cstdio>
#include <system_error>

#include "link/j_exception.h"
#include "platform/port_map.h"
#include "platform/tty_device.h"
#include "platform/virtual_port_registry.h"

namespace {

std::string failureText(const std::string& what, int error) {
    char code[32];
    std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(error));
    return "Could not read " + what + ". (err=" + code + ")";
}

PortRecord recordOf(const platform::TtyDevice& device) {
    PortRecord record;
    record.devicePath = device.devicePath;
    record.onUsb = device.onUsb;

    std::string shown = "Communications Port";
    if (device.onUsb) {
        shown = !device.usbProduct.empty() ? device.usbProduct : "USB Serial Device";
        // "FTDI FT232R USB UART (USB 0403:6001)"
        std::string names = device.usbManufacturer;
        if (!device.usbProduct.empty()) names += (names.empty() ? "" : " ") + device.usbProduct;
        std::string ids;
        if (!device.usbVendorId.empty()) ids = "USB " + device.usbVendorId + ":" + device.usbProductId;
        // With both names and ids the text is "names (ids)", with only one of them that one stands
        // alone, and with neither the description stays empty for CompletePortRecord to fill.
        record.description = names.empty() ? ids : ids.empty() ? names : names + " (" + ids + ")";
    }
    record.friendlyName = shown + " (" + device.name + ")";
    // A number of 0 means the port map gives none, so the record keeps an empty port name and its
    // friendly name gets no COM suffix.
    if (unsigned n = platform::PortMap::numberFor(device.stableName, device.devicePath)) {
        record.portName = "COM" + std::to_string(n);
        record.friendlyName += " (" + record.portName + ")";
    }
    return record;
}

}  // namespace

void CompletePortRecord(PortRecord& record) {
    if (record.friendlyName.empty()) record.friendlyName = record.portName;
    if (!record.description.empty()) return;
    record.description = record.friendlyName;
    std::size_t p = record.description.find(" (");
    std::size_t close = record.description.find(')');
    // The cut needs the first ')' to be the last character: "Modem (COM3)" becomes "Modem", while
    // "Communications Port (ttyS0) (COM1)" is kept whole because its first ')' closes "ttyS0".
    if (p != std::string::npos && p > 0 && close == record.description.size() - 1) record.description.resize(p);
}

void EnumeratePorts(PortList& list) {
    list.clear();
    std::string failure;

    std::vector<platform::TtyDevice> devices;
    try {
        platform::scanTtyDevices(devices);
    } catch (const std::system_error& e) {
        failure = failureText(platform::sysfsTtyDirectory().string(), e.code().value());
    }
    for (const auto& device : devices) list.push_back(recordOf(device));

    // Served by this or another running program; they follow the machine's.
    for (const auto& port : platform::VirtualPortRegistry::live())
        list.push_back(PortRecord{port.devicePath, "COM" + std::to_string(port.number), port.friendlyName(), false, {}});

    for (auto& record : list) CompletePortRecord(record);
    if (!failure.empty()) throw JException(failure);
}
