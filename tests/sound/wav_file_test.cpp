/*
 * Checks the WAV parser and loader against generated files. It covers which rate, depth and
 * channel combinations are accepted and the format code, sample count and duration each one gives.
 * It checks that other formats raise WrongSoundFormat, that chunks before the data are skipped
 * within a bounded scan, and that damaged files raise SoundFileError naming the path. Every case
 * builds its bytes with BuildWav and parses them from memory, except the last test, which reads a
 * file from a temporary directory.
 */
#include "sound/wav_file.h"

#include <gtest/gtest.h>

#include "sound/sound_file_error.h"
#include "sound/wrong_sound_format.h"
#include "support/temp_dir.h"
#include "support/wav_builder.h"

namespace {

using testsupport::BuildWav;
using testsupport::Ramp;
using testsupport::WavOf;
using testsupport::WavFormat;
using Bytes = std::vector<std::uint8_t>;

// The count is one per byte for 8-bit data and one per two bytes for 16-bit, and the duration is
// count over rate: 1600 bytes at 8000 Hz, 16-bit, give 800 samples and 800 / 8000 s = 100 ms.
TEST(WavFile, TheFourAcceptedFormats) {
    struct Case {
        std::uint32_t rate;
        std::uint16_t bits, channels;
        std::size_t dataBytes;
        std::uint8_t format;
        std::uint32_t count, ms;
    } cases[] = {
        {8000, 8, 1, 800, 1, 800, 100},
        {8000, 16, 1, 1600, 4, 800, 100},
        {16000, 8, 1, 1600, 2, 1600, 100},
        {16000, 16, 1, 32000, 16, 16000, 1000},
        {8000, 8, 2, 1600, 1, 1600, 200},  // stereo: interleaved bytes taken as samples
    };
    for (const auto& c : cases) {
        WavFormat format;
        format.rate = c.rate;
        format.bits = c.bits;
        format.channels = c.channels;
        format.data = Ramp(c.dataBytes);
        auto clip = ParseWavFile(BuildWav(format), "/some/dir/msg.wav");
        EXPECT_EQ(clip->m_nFormat, c.format) << c.rate << "/" << c.bits;
        EXPECT_EQ(clip->m_nCount, c.count);
        EXPECT_EQ(clip->GetDurationMs(), c.ms);
        EXPECT_EQ(clip->m_samples, format.data);
        // Only the part after the last slash of the path is kept as the name.
        EXPECT_EQ(clip->GetName(), "msg.wav");
        EXPECT_EQ(clip->m_nAttribute, 4);
    }
}

// The rejected inputs are an unaccepted rate, 24 and 12 bits, and two 16000 Hz, 16-bit entries
// that differ only in their final WavOf argument. ADD_FAILURE fires only when parsing returns
// instead of throwing.
TEST(WavFile, OtherFormatsAreTheWrongSoundFormat) {
    const WavFormat wrong[] = {
        WavOf(16000, 16, {}, 1, 3), WavOf(44100, 16), WavOf(16000, 24), WavOf(16000, 16, {}, 1, 0xFFFE), WavOf(8000, 12),
    };
    for (WavFormat format : wrong) {
        format.data = Ramp(64);
        try {
            ParseWavFile(BuildWav(format), "x.wav");
            ADD_FAILURE() << format.tag << " " << format.rate << " " << format.bits;
        } catch (const WrongSoundFormat& e) {
            EXPECT_EQ(e.GetText(), "Wrong sound format");
        }
    }
}

TEST(WavFile, ChunksBeforeTheDataAndLongNames) {
    WavFormat format = WavOf(8000, 8);
    format.data = Ramp(100);
    Bytes list;
    testsupport::PutText(list, "LIST");
    testsupport::PutU32(list, 12);
    testsupport::PutText(list, "INFOISFT\0\0\0\0");
    format.between = list;
    // The 34-character file name is cut to its first 26 characters, so the digits and the
    // extension are dropped.
    auto clip = ParseWavFile(BuildWav(format), "/tmp/abcdefghijklmnopqrstuvwxyz0123.wav");
    EXPECT_EQ(clip->m_samples, format.data);
    EXPECT_EQ(clip->GetName(), "abcdefghijklmnopqrstuvwxyz");

    // A "d" inside the chunk not followed by "ata" ends the scan there.
    format.between = Bytes{'L', 'I', 'S', 'T', 4, 0, 0, 0, 'd', 'u', 'm', 'b'};
    EXPECT_THROW(ParseWavFile(BuildWav(format), "x.wav"), SoundFileError);
    // The "d" of "data" must come within 10000 bytes.
    format.between = Bytes(10000, 'x');
    EXPECT_THROW(ParseWavFile(BuildWav(format), "x.wav"), SoundFileError);
    // With 9999 filler bytes the file still parses, so together with the 10000 case this pins the
    // scan limit exactly.
    format.between = Bytes(9999, 'x');
    EXPECT_NO_THROW(ParseWavFile(BuildWav(format), "x.wav"));
}

// Each case must throw SoundFileError whose what() contains the full path as given, not just the
// base name.
TEST(WavFile, DamagedAndLyingFilesAreInvalidNamingTheFile) {
    const Bytes good = BuildWav(WavOf(16000, 16, Ramp(64)));
    auto withSize = [](std::uint32_t size) {
        WavFormat format = WavOf(16000, 16, Ramp(64));
        format.dataSize = size;
        return BuildWav(format);
    };
    Bytes noRiff = good;
    noRiff[0] = 'X';
    Bytes noWave = good;
    // Offset 9 lies inside the "WAVE" tag, which occupies bytes 8 to 11.
    noWave[9] = 'X';
    const Bytes cases[] = {
        {},
        noRiff,
        noWave,
        Bytes(good.begin(), good.begin() + 30),  // ends inside the format chunk
        Bytes(good.begin(), good.begin() + 40),  // ends inside "data"
        withSize(65),                            // more than the file holds
        withSize(0xFFFFFFFF),
        withSize(0),                             // no samples
    };
    for (const auto& bytes : cases) {
        try {
            ParseWavFile(bytes, "/x/named.wav");
            ADD_FAILURE() << bytes.size();
        } catch (const SoundFileError& e) {
            EXPECT_NE(std::string(e.what()).find("/x/named.wav"), std::string::npos) << e.what();
        }
    }
}

// 65 bytes of 16-bit data give 32 whole samples, and the leftover 65th byte is left out of
// m_samples.
TEST(WavFile, OddSixteenBitDataKeepsWholeSamples) {
    WavFormat format = WavOf(16000, 16, Ramp(65));
    auto clip = ParseWavFile(BuildWav(format), "odd.wav");
    EXPECT_EQ(clip->m_nCount, 32u);
    EXPECT_EQ(clip->m_samples, Bytes(format.data.begin(), format.data.begin() + 64));
}

// The error for a missing file must carry the whole path, including its ".missing" suffix.
TEST(WavFile, ReadsFromDiskAndNamesAMissingFile) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "on-disk.wav").string();
    testsupport::WriteFile(path, BuildWav(WavOf(8000, 8, Ramp(10))));
    EXPECT_EQ(LoadWavFile(path)->m_nCount, 10u);
    try {
        LoadWavFile(path + ".missing");
        ADD_FAILURE();
    } catch (const SoundFileError& e) {
        EXPECT_NE(std::string(e.what()).find("on-disk.wav.missing"), std::string::npos);
    }
}

}  // namespace
