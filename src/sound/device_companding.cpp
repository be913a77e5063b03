/*
 * Maps 16-bit samples to and from the device's 8-bit codes. Decoding looks up a 128-entry table
 * and negates it for codes below 128, and encoding uses a lazily built 8192-entry table indexed by
 * the sample's top 13 bits. EncodeForDevice and DecodeFromDevice apply these to a clip's
 * little-endian byte samples.
 */
#include "sound/device_companding.h"

#include <array>
#include <cstdlib>

#include "sound/sound_clip.h"

namespace sound {
namespace {

// Codes 128..255; code c below 128 decodes to minus code c + 128.
constexpr std::array<std::int16_t, 128> kPositive = {
    32256, 31228, 30200, 29172, 28143, 27115, 26087, 25059, 24031, 23002, 21974, 20946, 19918, 18889, 17861, 16833,
    16062, 15548, 15033, 14519, 14005, 13491, 12977, 12463, 11949, 11435, 10920, 10406, 9892,  9378,  8864,  8350,
    7964,  7707,  7450,  7193,  6936,  6679,  6422,  6165,  5908,  5651,  5394,  5137,  4880,  4623,  4365,  4108,
    3916,  3787,  3659,  3530,  3402,  3273,  3144,  3016,  2887,  2759,  2630,  2502,  2373,  2245,  2116,  1988,
    1891,  1827,  1763,  1698,  1634,  1570,  1506,  1441,  1377,  1313,  1249,  1184,  1120,  1056,  992,   927,
    879,   847,   815,   783,   751,   718,   686,   654,   622,   590,   558,   526,   494,   461,   429,   397,
    373,   357,   341,   325,   309,   293,   277,   261,   245,   228,   212,   196,   180,   164,   148,   132,
    120,   112,   104,   96,    88,    80,    72,    64,    56,    48,    40,    32,    24,    16,    8,     0,
};

// Each entry serves the 8 samples from (index << 3) on; it takes the code
// whose decode value lies nearest to the middle of those 8, so the changes
// fall at the midpoints between neighbouring decode values.
std::array<std::uint8_t, 8192> BuildEncodeTable() {
    std::array<std::uint8_t, 8192> table{};
    for (int index = 0; index < 8192; ++index) {
        // Indexes 4096 and up stand for negative samples: index 4096 starts at -32768, and index
        // 8191 starts at -8.
        const int first = index < 4096 ? index * 8 : index * 8 - 65536;
        const int twiceMiddle = 2 * first + 7;
        int best = 0xFF;
        // The search starts from 0xFF, and only a strictly smaller distance replaces the current
        // best, so 0xFF wins any tie and otherwise the lowest code wins; 0x7F is never picked.
        int bestDistance = std::abs(2 * DecodeSample(0xFF) - twiceMiddle);
        for (int code = 0; code < 256; ++code) {
            if (code == 0x7F) continue;
            const int distance = std::abs(2 * DecodeSample(static_cast<std::uint8_t>(code)) - twiceMiddle);
            if (distance < bestDistance) {
                best = code;
                bestDistance = distance;
            }
        }
        table[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(best);
    }
    return table;
}

const std::array<std::uint8_t, 8192>& EncodeTable() {
    // Built once, on first use; function-local static initialisation is thread-safe in C++11.
    static const std::array<std::uint8_t, 8192> table = BuildEncodeTable();
    return table;
}

}  // namespace

std::int16_t DecodeSample(std::uint8_t code) {
    return code >= 128 ? kPositive[code - 128] : static_cast<std::int16_t>(-kPositive[code]);
}

std::uint8_t EncodeTableEntry(std::uint16_t index) { return EncodeTable()[index & 0x1FFF]; }

std::uint8_t EncodeSample(std::int16_t sample) {
    // The cast to unsigned puts negative samples at 4096..8191, matching the table's layout; -8
    // becomes 0xFFF8, which gives index 8191.
    return EncodeTableEntry(static_cast<std::uint16_t>(static_cast<std::uint16_t>(sample) >> 3));
}

}  // namespace sound

std::vector<std::uint8_t> EncodeForDevice(const SoundClip& clip) {
    // Samples missing from the byte data encode as silence, and a trailing odd byte is ignored.
    std::vector<std::uint8_t> codes(clip.m_nCount, sound::EncodeSample(0));
    const auto& pc = clip.m_samples;
    for (std::size_t i = 0; i < codes.size() && 2 * i + 1 < pc.size(); ++i)
        codes[i] = sound::EncodeSample(static_cast<std::int16_t>(pc[2 * i] | pc[2 * i + 1] << 8));
    return codes;
}

void DecodeFromDevice(SoundClip& clip, const std::vector<std::uint8_t>& codes) {
    // Two bytes per sample, low byte first; codes missing at the end leave zero bytes.
    std::vector<std::uint8_t> samples(2 * static_cast<std::size_t>(clip.m_nCount), 0);
    for (std::size_t i = 0; i < clip.m_nCount && i < codes.size(); ++i) {
        const auto value = static_cast<std::uint16_t>(sound::DecodeSample(codes[i]));
        samples[2 * i] = static_cast<std::uint8_t>(value);
        samples[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    clip.SetSamples(std::move(samples));
}
