#pragma once
#include <cstdint>

#include "displays/virtual_display.h"

struct DisplaySettings;

namespace sim {

// The Pavo1 floor display: model 2 at 9600 baud, a variant (0, 1, 3 the
// K-Bus firmware; others to test refusals) and a firmware version that picks
// the character codes its memory holds. The factory memory is laid out in
// the codes of that firmware; a firmware no codec knows gets codec C's.
class VirtualPavo1 : public VirtualDisplay {
public:
    static constexpr std::uint16_t kDefaultFirmware = 0x0214;  // 2.20
    static constexpr std::uint8_t kBusHigh = 12;
    static constexpr std::uint8_t kBusLow = 34;

    explicit VirtualPavo1(std::uint8_t variant = 0, std::uint16_t firmware = kDefaultFirmware);

    // --firmware VERSION (the memory is laid out anew in its codes) and
    // --variant N (0..255).
    bool setOption(std::string_view name, std::string_view value) override;

    // The display as it leaves the factory, in the codes of firmware.
    static DisplaySettings factorySettings();
    void loadFactoryMemory();
};

}  // namespace sim
