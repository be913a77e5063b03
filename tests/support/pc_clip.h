#pragma once
// Clips as a page holds them after a WAV import: on the PC only, with samples.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound_clip.h"

namespace testsupport {

inline std::vector<std::uint8_t> Tone(std::size_t bytes, std::uint8_t seed = 0) {
    std::vector<std::uint8_t> b(bytes);
    for (std::size_t i = 0; i < bytes; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

inline std::unique_ptr<SoundClip> PcClip(std::uint8_t slot, std::uint8_t format, const std::vector<std::uint8_t>& samples,
                                         const std::string& name) {
    auto clip = std::make_unique<SoundClip>();
    clip->m_nSlot = slot;
    clip->m_nFormat = format;
    clip->m_nCount = static_cast<std::uint32_t>(clip->Is16Bit() ? samples.size() / 2 : samples.size());
    clip->SetName(name);
    clip->SetSamples(samples);
    return clip;
}

}  // namespace testsupport
