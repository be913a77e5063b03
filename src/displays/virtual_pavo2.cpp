#include "displays/virtual_pavo2.h"

#include "displays/display_settings.h"
#include "displays/pavo2_protocol.h"
#include "displays/pavo_codec.h"
#include "displays/virtual_pavo1.h"

namespace sim {

VirtualPavo2::VirtualPavo2(std::uint16_t firmware)
    : VirtualDisplay(pavo2::kIdentification, firmware, pavo2::kBaud), memory_(pavo2::kDataLimit) {
    loadFactoryMemory();
}

bool VirtualPavo2::setOption(std::string_view name, std::string_view value) {
    if (!VirtualDisplay::setOption(name, value)) return false;
    loadFactoryMemory();
    return true;
}

Reply VirtualPavo2::onFrame(const Frame& frame, const LineState& line) {
    if (auto reply = memory_.answer(frame)) return *reply;
    return VirtualDisplay::onFrame(frame, line);
}

// The same factory floors and texts as the Pavo1, so a read shows every code.
void VirtualPavo2::loadFactoryMemory() {
    CPavoCodec codec(CPavoCodec::ForFirmware(firmware()).value_or(CPavoCodec::Variant::C));
    DisplaySettings s = VirtualPavo1::factorySettings();
    s.StoreTo(codec);
    storeDisplayData(codec);
}

}  // namespace sim
