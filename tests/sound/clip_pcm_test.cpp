/*
 * Checks how ClipPcm turns a clip's stored bytes into the signed 16-bit samples and the rate the
 * device plays. It also checks how a shared clip reads its owner's bytes and how a min/max
 * envelope is built per column. Eight-bit formats are offset by 128 and scaled by 256. Sixteen-bit
 * formats pass through device companding, so they come back as the nearest decode value.
 */
#include "sound/clip_pcm.h"

#include <gtest/gtest.h>

#include "sound/device_companding.h"
#include "sound/sound_clip.h"

namespace {

// Lays each sample out little-endian, low byte first: -32768 becomes {0x00, 0x80}.
std::vector<std::uint8_t> Pcm16(std::initializer_list<std::int16_t> values) {
    std::vector<std::uint8_t> bytes;
    for (std::int16_t v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
    }
    return bytes;
}

TEST(ClipPcm, SamplesAsTheDevicePlaysThem) {
    struct Case {
        std::uint8_t format;
        std::vector<std::uint8_t> samples;
        std::vector<std::int16_t> played;
        std::uint32_t rate;
    } cases[] = {
        {SoundClip::kFormat8k8Bit, {128, 255, 0}, {0, 127 * 256, -128 * 256}, 8000},
        {SoundClip::kFormat16k8Bit, {129}, {256}, 16000},
        // Companded: the decode value nearest each sample, not the sample.
        {SoundClip::kFormat8k16Bit,
         Pcm16({0, 1000, -32768}),
         {sound::DecodeSample(sound::EncodeSample(0)), sound::DecodeSample(sound::EncodeSample(1000)), -32256},
         8000},
        {SoundClip::kFormat16k16Bit, Pcm16({32767}), {32256}, 16000},
    };
    // Each 8-bit case follows (sample - 128) * 256: 255 gives 127 * 256 and 0 gives -32768. The
    // companded extremes top out at ±32256, the largest decode magnitude.
    for (const auto& c : cases) {
        SoundClip clip;
        clip.m_nFormat = c.format;
        clip.m_nCount = static_cast<std::uint32_t>(c.played.size());
        clip.SetSamples(c.samples);
        const ClipPcm pcm(clip);
        EXPECT_EQ(pcm.GetSamples(), c.played) << int(c.format);
        EXPECT_EQ(pcm.GetSampleRate(), c.rate) << int(c.format);
    }
    // Shows the 1000 case really tests companding: its decode value differs from the sample.
    EXPECT_NE(sound::DecodeSample(sound::EncodeSample(1000)), 1000);
}

TEST(ClipPcm, SharedClipPlaysItsOwnersSamplesAndNoneIsSilent) {
    SoundClip owner, sharer, empty;
    owner.m_nFormat = sharer.m_nFormat = empty.m_nFormat = SoundClip::kFormat16k8Bit;
    // The empty clip gets a count but no samples, so its silent results come from the missing
    // bytes, not from a zero count.
    owner.m_nCount = empty.m_nCount = 16000;
    owner.SetSamples(std::vector<std::uint8_t>(16000, 128));
    sharer.ShareWith(&owner);
    EXPECT_EQ(ClipPcm(sharer).GetSamples().size(), 16000u);
    // 16000 samples at 16 kHz make 1000 ms.
    EXPECT_EQ(ClipPcm(sharer).GetDurationMs(), 1000u);
    EXPECT_TRUE(ClipPcm(empty).GetSamples().empty());
    EXPECT_EQ(ClipPcm(empty).GetDurationMs(), 0u);
    // Even with no samples, the envelope has one entry per requested column.
    EXPECT_EQ(ClipPcm(empty).GetEnvelope(3).size(), 3u);
}

TEST(ClipPcm, EnvelopeHoldsEachColumnsExtremes) {
    SoundClip clip;
    clip.m_nFormat = SoundClip::kFormat8k8Bit;
    clip.m_nCount = 6;
    clip.SetSamples({128, 192, 64, 128, 129, 127});
    const ClipPcm pcm(clip);
    // Six samples over three columns put two in each: {128,192} gives 0..64*256, {64,128} gives
    // -64*256..0, and {129,127} gives -256..256.
    const auto three = pcm.GetEnvelope(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].min, 0);
    EXPECT_EQ(three[0].max, 64 * 256);
    EXPECT_EQ(three[1].min, -64 * 256);
    EXPECT_EQ(three[1].max, 0);
    EXPECT_EQ(three[2].min, -256);
    EXPECT_EQ(three[2].max, 256);
    // More columns than samples: every sample lands in one column, the rest stay silent.
    const auto wide = pcm.GetEnvelope(12);
    int loud = 0;
    for (const auto& p : wide) loud += p.max != 0 || p.min != 0;
    // Only the four samples other than 128 are loud, so exactly four of the twelve columns are
    // non-zero.
    EXPECT_EQ(loud, 4);
    EXPECT_TRUE(pcm.GetEnvelope(0).empty());
}

}  // namespace
