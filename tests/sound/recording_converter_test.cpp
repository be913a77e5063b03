/*
 * Checks that recordings in other formats become 16 kHz 16-bit mono clips named after their file.
 * A stereo WAV is resampled and its channels are mixed. A FLAC file is converted only if the
 * question callback agrees. A file that is not audio, or is missing, throws SoundFileError.
 */
#include "sound/recording_converter.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>

#include "sound/sound_file_error.h"
#include "sound/sound_store.h"
#include "support/temp_dir.h"
#include "support/wav_builder.h"

namespace {

// A 44.1 kHz stereo recording of a 1 kHz tone, louder on the left.
std::vector<std::uint8_t> Tone(std::size_t frames) {
    // Each frame holds a left sample at gain 16000 and then a right one at gain 8000, both 16-bit
    // little-endian.
    std::vector<std::uint8_t> data;
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = std::sin(2 * M_PI * 1000 * double(i) / 44100);
        for (double gain : {16000.0, 8000.0}) testsupport::PutU16(data, static_cast<std::uint16_t>(std::int16_t(gain * v)));
    }
    return data;
}

TEST(RecordingConverter, AStereoRecordingBecomesSixteenKilohertzMono) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "phone recording.wav").string();
    testsupport::WriteFile(path, testsupport::BuildWav(testsupport::WavOf(44100, 16, Tone(22050), 2)));
    auto clip = ConvertRecording(path);
    EXPECT_EQ(clip->m_nFormat, SoundClip::kFormat16k16Bit);
    // 22050 frames at 44.1 kHz are half a second, which is 8000 samples at 16 kHz; the slack of 2
    // allows for rounding in the conversion.
    EXPECT_NEAR(int(clip->m_nCount), 8000, 2);
    EXPECT_EQ(clip->m_samples.size(), 2u * clip->m_nCount);
    EXPECT_EQ(clip->GetName(), "phone recording.wav");
    // The mix of both channels: the tone's peak is about 12000.
    int peak = 0;
    // Only samples 1000 to 6999 are measured, which leaves both ends of the clip out.
    for (std::size_t i = 1000; i < 7000; ++i)
        peak = std::max(peak, std::abs(std::int16_t(clip->m_samples[2 * i] | clip->m_samples[2 * i + 1] << 8)));
    // Mixing averages the two channels: (16000 + 8000) / 2 = 12000.
    EXPECT_NEAR(peak, 12000, 300);
}

TEST(RecordingConverter, AFlacFileIsChosenThroughTheQuestion) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "door.flac").string();
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_TRUE(file) << sf_strerror(nullptr);
    std::vector<short> samples(4800, 1000);
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);

    // asked is static so that the captureless lambdas can count their calls without capturing it.
    static int asked = 0;
    // Answering no gives no clip; the next call answers yes and gets a converted clip, so asked
    // ends at 2.
    EXPECT_FALSE(SoundStore::LoadSoundClipFile(path, [](const std::string&) { return ++asked, false; }));
    auto clip = SoundStore::LoadSoundClipFile(path, [](const std::string&) { return ++asked, true; });
    EXPECT_EQ(asked, 2);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->m_nFormat, SoundClip::kFormat16k16Bit);
    // 4800 samples at 48 kHz are 0.1 s, which is 1600 samples at 16 kHz.
    EXPECT_NEAR(int(clip->m_nCount), 1600, 2);
    EXPECT_EQ(clip->GetName(), "door.flac");
}

TEST(RecordingConverter, WhatIsNoRecordingIsRefused) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "notes.txt").string();
    testsupport::WriteFile(path, {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(IsConvertibleRecording(path));
    EXPECT_THROW(ConvertRecording(path), SoundFileError);
    EXPECT_THROW(ConvertRecording(path + ".missing"), SoundFileError);
}

}  // namespace
