/*
 * Builds the Pavo2 twin: a VirtualDisplay whose display memory holds the Pavo1 factory settings in
 * its firmware's codes, plus a SoundMemory that starts with three generated tones. onFrame offers
 * every frame to the sound memory first, and only unanswered frames reach the display commands.
 */
#include "displays/virtual_pavo2.h"

#include <cmath>
#include <vector>

#include "displays/display_settings.h"
#include "displays/pavo2_protocol.h"
#include "displays/pavo_codec.h"
#include "displays/virtual_pavo1.h"
#include "sound/sound_clip.h"
#include "sound/sound_store.h"

namespace sim {

VirtualPavo2::VirtualPavo2(std::uint16_t firmware)
    : VirtualDisplay(pavo2::kIdentification, firmware, pavo2::kBaud), memory_(pavo2::kDataLimit) {
    loadFactoryMemory();
    loadFactorySounds();
}

// A chime for fixed message 1 and the floor sounds of floors 0 and 1: short
// 8 kHz 8-bit tones, so a read shows sounds in both lists.
void VirtualPavo2::loadFactorySounds() {
    static constexpr struct {
        std::uint8_t slot;
        const char* name;
        double hz;
        std::uint32_t ms;
    } kSounds[] = {{0, "doors closing.wav", 660, 600}, {8, "floor 0.wav", 440, 500}, {9, "floor 1.wav", 523, 500}};
    constexpr double kRate = 8000;
    std::uint32_t address = 0;
    for (const auto& s : kSounds) {
        // Clip length is rate times duration. For example, 600 ms gives 8000 * 600 / 1000 = 4800
        // samples.
        std::vector<std::uint8_t> samples(static_cast<std::size_t>(kRate * s.ms / 1000));
        for (std::size_t n = 0; n < samples.size(); ++n) {
            const double fade = 1.0 - static_cast<double>(n) / static_cast<double>(samples.size());
            // The tone centres on 128 and its amplitude falls linearly from 100 towards 0, so
            // every sample stays within 28..228 and fits the byte.
            samples[n] = static_cast<std::uint8_t>(128 + 100 * fade * std::sin(2 * M_PI * s.hz * static_cast<double>(n) / kRate));
        }
        memory_.placeSound(pavo2::kDataLimit - 4, s.slot, address, SoundClip::kFormat8k8Bit, SoundClip::kDefaultAttribute,
                           s.name, samples);
        // Clips are packed back to back: the first starts at 0, and each next one starts after the
        // previous header and samples.
        address += static_cast<std::uint32_t>(SoundStore::kHeaderSize + samples.size());
    }
}

bool VirtualPavo2::setOption(std::string_view name, std::string_view value) {
    if (!VirtualDisplay::setOption(name, value)) return false;
    loadFactoryMemory();
    return true;
}

Reply VirtualPavo2::onFrame(const Frame& frame, const LineState& line) {
    // A frame the sound memory answers never reaches VirtualDisplay::onFrame, so it is not added
    // to the frame log.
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
