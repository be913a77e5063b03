/*
 * Checks SoundClip's bookkeeping: the sizes and durations derived from the format byte, and the
 * four states set by the in-device and shared flags. It also checks name truncation, and how
 * sharing and retiring move samples and device places between the clips of a list.
 */
#include "sound/sound_clip.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns a heap clip so that it can be pushed into a SoundClipList, which holds unique_ptrs.
std::unique_ptr<SoundClip> Clip(std::uint8_t format, std::uint32_t count, std::vector<std::uint8_t> samples = {}) {
    auto c = std::make_unique<SoundClip>();
    c->m_nFormat = format;
    c->m_nCount = count;
    c->SetSamples(std::move(samples));
    return c;
}

TEST(SoundClip, DerivedValuesFollowTheFormat) {
    struct Case {
        std::uint8_t format;
        std::uint32_t count;
        std::uint32_t pcBytes, ms;
        const char* text;
    } cases[] = {
        {1, 20400, 20400, 2550, "2.5"},  {2, 16000, 16000, 1000, "1.0"}, {4, 8000, 16000, 1000, "1.0"},
        {16, 16000, 32000, 1000, "1.0"}, {16, 15, 30, 0, "0.0"},         {0, 1234, 1234, 1234, "1.2"},
    };
    // Traced: format 1 counts 8 samples per ms (20400 gives 2550 ms, shown as 2.5). Formats 2 and
    // 16 count 16 per ms, with 16 taking two PC bytes per sample. Format 4 counts 8 per ms at two
    // bytes each, and format 0 counts one per ms. 15 samples at format 16 round down to 0 ms.
    for (const auto& c : cases) {
        auto clip = Clip(c.format, c.count);
        EXPECT_EQ(clip->GetPcBytes(), c.pcBytes) << int(c.format);
        // The device keeps one byte per sample in every format, so device bytes always equal the
        // count.
        EXPECT_EQ(clip->GetDeviceBytes(), c.count);
        EXPECT_EQ(clip->GetDurationMs(), c.ms) << int(c.format);
        EXPECT_EQ(clip->GetDurationText(), c.text) << int(c.format);
    }
}

TEST(SoundClip, StateNameAndDefaults) {
    SoundClip c;
    EXPECT_EQ(c.m_nAttribute, 4);
    EXPECT_EQ(c.m_nAddress, -1);
    EXPECT_EQ(c.GetState(), SoundClip::kOnPc);
    c.m_bShared = true;
    EXPECT_EQ(c.GetState(), SoundClip::kOnPcShared);
    c.m_bInDevice = true;
    EXPECT_EQ(c.GetState(), SoundClip::kInDeviceShared);
    c.m_bShared = false;
    EXPECT_EQ(c.GetState(), SoundClip::kInDevice);
    c.SetName("abcdefghijklmnopqrstuvwxyz0123");
    // Names are cut to 26 characters.
    EXPECT_EQ(c.GetName(), "abcdefghijklmnopqrstuvwxyz");
}

TEST(SoundClip, SharingFollowsTheChainAndRetireHandsTheSamplesOn) {
    SoundClipList list;
    list.push_back(Clip(1, 3, {1, 2, 3}));
    list.push_back(Clip(1, 3));
    list.push_back(Clip(1, 3));
    list.push_back(Clip(1, 3));
    SoundClip& a = *list[0];
    SoundClip& b = *list[1];
    SoundClip& c = *list[2];
    SoundClip& d = *list[3];
    EXPECT_FALSE(d.HasSamples());  // neither samples nor shared
    b.ShareWith(&a);
    c.ShareWith(&a);
    EXPECT_TRUE(c.HasSamples());
    EXPECT_EQ(c.GetOwner(), &a);

    // Retiring the owner hands its samples to the first clip that shares it, b, and points the
    // other sharer, c, at b.
    a.Retire(list);
    EXPECT_TRUE(a.m_bDeleted);
    EXPECT_EQ(a.m_nAddress, -1);
    EXPECT_TRUE(a.m_samples.empty());
    EXPECT_FALSE(b.m_bShared);  // the heir holds the samples now
    EXPECT_EQ(b.m_samples, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(c.m_bShared);
    EXPECT_EQ(c.m_pSharedWith, &b);

    // A sound only in the device: the heir takes its place there.
    d.m_bInDevice = true;
    d.m_nAddress = 500;
    // c now shares d, which holds no samples but sits in the device at address 500.
    c.ShareWith(&d);
    d.Retire(list);
    EXPECT_FALSE(c.m_bShared);
    EXPECT_EQ(c.m_pSharedWith, nullptr);
    EXPECT_TRUE(c.m_bInDevice);
    EXPECT_EQ(c.m_nAddress, 500);
}

TEST(SoundClip, SetSamplesEndsSharingOnlyWithSamples) {
    SoundClip a, b;
    b.ShareWith(&a);
    // An empty sample set keeps the sharing; only real samples end it.
    b.SetSamples({});
    EXPECT_TRUE(b.m_bShared);
    b.SetSamples({7});
    EXPECT_FALSE(b.m_bShared);
}

}  // namespace
