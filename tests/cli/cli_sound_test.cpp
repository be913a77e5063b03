/*
 * Tests the "sound convert" and "show" commands on sound object files. `SoundFile` lays out the
 * expected file byte by byte, so conversion output is compared whole and hand-made files feed
 * "show". Each test works in its own temporary directory through the `CliSound` fixture, which
 * writes generated WAV files there.
 */
#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/wav_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::BuildWav;
using testsupport::Ramp;
using testsupport::WavOf;

// A sound file laid out by hand: one named-object record "Qvw" holding the record.
Bytes SoundFile(std::uint8_t slot, std::uint8_t format, std::uint32_t count, const std::string& name,
                const Bytes& samples) {
    // Layout, little-endian: the value 2, the length, a 30-byte zero-padded type name, then a
    // 33-byte header (slot, format, attribute 4, a 4-byte sample count, a 26-byte name field) and
    // the samples. The header thus starts at 38 and the samples at 71.
    Bytes out;
    testsupport::PutU32(out, 2);
    // The length covers type name, header and samples: 3200 samples give 30 + 33 + 3200 = 3263.
    testsupport::PutU32(out, static_cast<std::uint32_t>(30 + 33 + samples.size()));
    Bytes typeName(30, 0);
    typeName[0] = 'Q', typeName[1] = 'v', typeName[2] = 'w';
    out.insert(out.end(), typeName.begin(), typeName.end());
    out.insert(out.end(), {slot, format, 4});
    testsupport::PutU32(out, count);
    Bytes field(26, 0);
    // Names longer than 26 bytes are cut; shorter ones stay zero-padded.
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 26), field.begin());
    out.insert(out.end(), field.begin(), field.end());
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

class CliSound : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    std::string Wav(const std::string& name, const testsupport::WavFormat& format) {
        testsupport::WriteFile(Path(name), BuildWav(format));
        return Path(name);
    }
    testsupport::TempDir dir;
};

// 800 ramp bytes are 800 samples at 8 bits and 400 at 16 bits. Each rate and width maps to its own
// format code (8 kHz 8-bit 1, 8 kHz 16-bit 4, 16 kHz 8-bit 2, 16 kHz 16-bit 16). The duration
// shows one decimal: 800 / 8000 is "0.1", while 400 / 8000 = 0.05 already shows "0.0".
TEST_F(CliSound, ConvertWritesTheSoundFileOfEachAcceptedFormat) {
    struct Case {
        std::uint32_t rate;
        std::uint16_t bits;
        std::uint8_t format;
        std::uint32_t count;
        const char* duration;
    } cases[] = {{8000, 8, 1, 800, "0.1"}, {8000, 16, 4, 400, "0.0"}, {16000, 8, 2, 800, "0.0"}, {16000, 16, 16, 400, "0.0"}};
    for (const auto& c : cases) {
        const Bytes data = Ramp(800);
        const std::string wav = Wav("message.wav", WavOf(c.rate, c.bits, data));
        auto r = testsupport::runCli({"sound", "convert", wav, "-o", Path("out.qvw"), "--slot", "0x0C"});
        ASSERT_EQ(r.status, 0) << r.err;
        // The WAV's data bytes land unchanged as samples, and the name field holds the input
        // file's name; slot 0x0C is printed as 12.
        EXPECT_EQ(testsupport::ReadFile(Path("out.qvw")), SoundFile(12, c.format, c.count, "message.wav", data));
        EXPECT_EQ(r.out, "sound\tslot 12\tformat " + std::to_string(c.format) + "\tattribute 4\tcount " +
                             std::to_string(c.count) + "\t\"message.wav\"\t" + c.duration + "\n");
    }
}

TEST_F(CliSound, OtherRecordingsAreConvertedOnlyWhenAskedTo) {
    Bytes stereo;
    // One second of 44.1 kHz stereo, every 16-bit sample 0x1000.
    for (int i = 0; i < 44100; ++i) testsupport::PutU32(stereo, 0x10001000);  // 4096 on both channels
    const std::string wav = Wav("phone.wav", WavOf(44100, 16, stereo, 2));
    auto refused = testsupport::runCli({"sound", "convert", wav, "-o", Path("a.qvw")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "Wrong sound format\n(--convert converts it to 16 kHz 16-bit mono first)\n");
    // A refused conversion leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(Path("a.qvw")));

    auto r = testsupport::runCli({"sound", "convert", wav, "-o", Path("a.qvw"), "--convert"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes file = testsupport::ReadFile(Path("a.qvw"));
    ASSERT_GT(file.size(), 8u + 30 + 33 + 2000);
    // Byte 39 is the format, after 8 leading bytes, the 30-byte type name and the slot.
    EXPECT_EQ(file[8 + 30 + 1], 16);  // 16 kHz 16-bit
    // Only the count's three low bytes are read.
    const std::uint32_t count = file[41] | file[42] << 8 | file[43] << 16;
    // One second resampled to 16 kHz mono gives about 16000 samples, allowing 2 either way.
    EXPECT_NEAR(int(count), 16000, 2);
    EXPECT_EQ(file.size(), 8u + 30 + 33 + 2 * count);
    // The middle of a constant signal stays that value.
    EXPECT_NEAR(std::int16_t(file[71 + 16000] | file[72 + 16000] << 8), 4096, 8);
}

TEST_F(CliSound, BadInputAndUsage) {
    Bytes lying = BuildWav(WavOf(8000, 8, Ramp(10)));
    // In the canonical 44-byte WAV header the data size is at byte 40, so it now claims 255 bytes
    // where only 10 exist.
    lying[40] = 0xFF;  // a data size beyond the file
    testsupport::WriteFile(Path("lying.wav"), lying);
    auto r = testsupport::runCli({"sound", "convert", Path("lying.wav"), "-o", Path("x.qvw")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Not a valid WAV file\n" + Path("lying.wav")), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Path("x.qvw")));

    const std::string wav = Wav("ok.wav", WavOf(8000, 8, Ramp(10)));
    // Each is a usage error: no `-o`, slot 40 out of range, no input file, an unknown subcommand,
    // and "sound" alone.
    for (std::vector<std::string> args : {std::vector<std::string>{"sound", "convert", wav},
                                          {"sound", "convert", wav, "-o", Path("x.qvw"), "--slot", "40"},
                                          {"sound", "convert", "-o", Path("x.qvw")},
                                          {"sound", "mix", wav},
                                          {"sound"}})
        EXPECT_EQ(testsupport::runCli(args).status, 2) << args.back();
}

TEST_F(CliSound, ShowPrintsSoundRecords) {
    testsupport::WriteFile(Path("one.qvw"), SoundFile(9, 2, 3200, "floor 1.wav", Ramp(3200)));
    auto r = testsupport::runCli({"show", Path("one.qvw")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The record's duration is 3200 / 16000 = 0.2 s for format 2.
    EXPECT_EQ(r.out, "object file\nobject\t\"Qvw\"\tlength 3233\n\tsound\tslot 9\tformat 2\tattribute 4\tcount 3200\t\"floor 1.wav\"\t0.2\n");

    // In a settings file, behind the page data.
    Bytes settings = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // Format 4 with count 2 needs the four sample bytes given.
    const Bytes sound = SoundFile(0, 4, 2, "a.wav", {1, 0, 2, 0});
    settings.insert(settings.end(), sound.begin(), sound.end());
    testsupport::WriteFile(Path("page.cfg"), settings);
    r = testsupport::runCli({"show", Path("page.cfg")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\tsound\tslot 0\tformat 4\tattribute 4\tcount 2\t\"a.wav\"\t0.0\n"), std::string::npos) << r.out;

    // A record whose samples do not match its count is damaged.
    Bytes damaged = SoundFile(0, 4, 3, "a.wav", {1, 0, 2, 0});
    testsupport::WriteFile(Path("bad.qvw"), damaged);
    r = testsupport::runCli({"show", Path("bad.qvw")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The file may be damaged."), std::string::npos);
}

}  // namespace
