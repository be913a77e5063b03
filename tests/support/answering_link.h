#pragma once
#include <memory>

#include "link/device_link.h"
#include "link/serial_port.h"
#include "sim/scripted_product.h"
#include "sim/virtual_device.h"

namespace testsupport {

// A link on an open port to a virtual product that answers every short
// frame 0x27 with the value 0x0102: exchanges to watch, not to check.
struct AnsweringLink {
    static constexpr std::uint8_t kCode = 0x27;

    AnsweringLink() : device(product()) {
        device.start();
        port.OpenPath(device.portPath(), 9600);
    }
    // One exchange; throws what the link throws.
    std::uint16_t exchange() { return link.sendCommand(kCode, std::uint16_t{0}, 1000); }

    static std::shared_ptr<sim::ScriptedProduct> product() {
        auto p = std::make_shared<sim::ScriptedProduct>();
        p->on(sim::ScriptedProduct::Match::anyWith(kCode), sim::Reply{sim::ReplyChunk::shortFrame(kCode, 0x0102)});
        return p;
    }

    sim::VirtualDevice device;
    CSerialPort port;
    DeviceLink link{&port};
};

}  // namespace testsupport
