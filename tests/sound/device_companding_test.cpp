/*
 * Checks the device's companding: the table mapping 13-bit indices to 8-bit codes, the encoding
 * and decoding of 16-bit samples, and the conversion of whole clips to and from device codes.
 */
#include "sound/device_companding.h"

#include <gtest/gtest.h>

#include "sound/sound_clip.h"

namespace {

TEST(DeviceCompanding, TellingEntries) {
    const std::pair<std::uint16_t, std::uint8_t> entries[] = {
        {0, 0xFF}, {1, 0xFE}, {15, 0xF0}, {16, 0xEF}, {17, 0xEF}, {4095, 0x80}, {4096, 0x00}, {8190, 0x7D}, {8191, 0x7E},
    };
    // Codes fall as the index rises within each half: 4095 is the last index coded 0x80, and 4096
    // starts again at 0x00.
    for (auto [index, code] : entries) EXPECT_EQ(sound::EncodeTableEntry(index), code) << index;
    const std::pair<std::int16_t, std::uint8_t> samples[] = {{0, 0xFF}, {32767, 0x80}, {-32768, 0x00}, {-1, 0x7E}};
    for (auto [sample, code] : samples) EXPECT_EQ(sound::EncodeSample(sample), code) << sample;
    EXPECT_EQ(sound::DecodeSample(0x80), 32256);
    EXPECT_EQ(sound::DecodeSample(0x7E), -8);
    EXPECT_EQ(sound::DecodeSample(0x8F), 16833);
    EXPECT_EQ(sound::DecodeSample(0x0F), -16833);
}

TEST(DeviceCompanding, EncodingADecodedCodeGivesItBackExceptNegativeZero) {
    for (int code = 0; code < 256; ++code) {
        // 0x7F is negative zero; encoding its decode gives 0xFF, the code of sample 0.
        const std::uint8_t expected = code == 0x7F ? 0xFF : static_cast<std::uint8_t>(code);
        EXPECT_EQ(sound::EncodeSample(sound::DecodeSample(static_cast<std::uint8_t>(code))), expected) << code;
    }
}

TEST(DeviceCompanding, EncodingTakesTheNearestDecodeValue) {
    for (int s = -32768; s <= 32767; s += 7) {
        const std::uint8_t code = sound::EncodeSample(static_cast<std::int16_t>(s));
        const int error = std::abs(sound::DecodeSample(code) - s);
        for (int other = 0; other < 256; ++other)
            ASSERT_LE(error, std::abs(sound::DecodeSample(static_cast<std::uint8_t>(other)) - s) + 8) << s;
    }
}

TEST(DeviceCompanding, ClipsConvertBothWays) {
    SoundClip clip;
    clip.m_nFormat = SoundClip::kFormat16k16Bit;
    clip.m_nCount = 3;
    clip.SetSamples({0x00, 0x00, 0xFF, 0x7F, 0x00, 0x80});  // 0, 32767, -32768
    EXPECT_EQ(EncodeForDevice(clip), (std::vector<std::uint8_t>{0xFF, 0x80, 0x00}));
    DecodeFromDevice(clip, {0x80, 0x7E, 0xFF});
    // 0x80 decodes to 32256 (0x7E00), stored as {0x00, 0x7E}; 0x7E decodes to -8, stored as {0xF8,
    // 0xFF}; 0xFF decodes to 0.
    EXPECT_EQ(clip.m_samples, (std::vector<std::uint8_t>{0x00, 0x7E, 0xF8, 0xFF, 0x00, 0x00}));
}

}  // namespace
