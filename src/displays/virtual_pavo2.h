#pragma once
#include <cstdint>
#include <string_view>

#include "displays/virtual_display.h"
#include "sim/sound_memory.h"

namespace sim {

// The Pavo2 floor display: the Pavo1's display memory answering as 0x0301 at
// 115200 baud, with a 1 MB sound memory behind the sound commands, holding
// three factory sounds. The sound
// memory hears every frame first; the display commands get the rest.
class VirtualPavo2 : public VirtualDisplay {
public:
    static constexpr std::uint16_t kDefaultFirmware = 0x0214;  // 2.20

    explicit VirtualPavo2(std::uint16_t firmware = kDefaultFirmware);

    // --firmware VERSION (the memory is laid out anew in its codes).
    bool setOption(std::string_view name, std::string_view value) override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

    SoundMemory& memory() { return memory_; }
    void loadFactoryMemory();
    // Three sounds as the display leaves the factory: fixed message 1, floors 0 and 1.
    void loadFactorySounds();

private:
    SoundMemory memory_;
};

}  // namespace sim
