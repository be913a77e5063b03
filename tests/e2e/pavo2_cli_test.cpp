// vokarapro-cli with the Pavo2 floor display and its sounds against the
// virtual Pavo2 on a pseudo-terminal, in process.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "displays/pavo2_protocol.h"
#include "displays/pavo_codec.h"
#include "displays/virtual_pavo2.h"
#include "support/pc_clip.h"
#include "support/virtual_product_cli.h"
#include "support/wav_builder.h"

namespace {

// Every SoundMemory call in these tests uses this index base, four below the data limit.
constexpr std::uint32_t kIndexBase = pavo2::kDataLimit - 4;

class Pavo2Cli : public testsupport::VirtualProductCli<sim::VirtualPavo2> {
protected:
    // The fixture erases the sound memory and places exactly two sounds: slot 0 at address 0 and
    // slot 9 at address 832. The arguments 1 and 4 show up as format 1 and attribute 4.
    Pavo2Cli() : VirtualProductCli("pavo2") {
        // A fixed message and a floor sound in the device, no others.
        memory().eraseAll();
        memory().placeSound(kIndexBase, 0, 0, 1, 4, "gong.wav", testsupport::Tone(800));
        memory().placeSound(kIndexBase, 9, 832, 1, 4, "one.wav", testsupport::Tone(400, 9));
    }
    sim::SoundMemory& memory() { return product->memory(); }
    // Unlike the other files' Shows, this one matches anywhere in the output, with no newline
    // required.
    bool Shows(const std::string& line) const { return out.str().find(line) != std::string::npos; }
    // Sounds runs show and counts the "\tsound\tslot" lines, ignoring show's status. The output
    // stays in out for later Shows checks.
    int Sounds(const std::string& file) {
        Run({"show", file}, false);
        int n = 0;
        for (std::size_t at = 0; (at = out.str().find("\tsound\tslot", at)) != std::string::npos; ++at) ++n;
        return n;
    }
};

TEST_F(Pavo2Cli, ReadWithAndWithoutSoundsAndShow) {
    ASSERT_EQ(Run({"read", "pavo2", "-o", Path("plain.pv2")}), 0) << err.str();
    EXPECT_EQ(Sounds(Path("plain.pv2")), 0);
    EXPECT_EQ(out.str().rfind("settings file\tversion 1\tPavo2\n", 0), 0u) << out.str();
    EXPECT_TRUE(Shows("\tfloor 12\t\"12\"")) << out.str();
    EXPECT_TRUE(Shows("Chime type\tformat 1\t\"3-Tone\"")) << out.str();
    EXPECT_TRUE(Shows("Number of floors\tformat 0\t\"12\"")) << out.str();

    ASSERT_EQ(Run({"read", "pavo2", "-o", Path("full.pv2"), "--sounds"}), 0) << err.str();
    // Only --sounds saves the device's sounds, so the plain file has 0 and the full one has both.
    EXPECT_EQ(Sounds(Path("full.pv2")), 2);
    EXPECT_TRUE(Shows("\tsound\tslot 9\tformat 1\tattribute 4\tcount 400\t\"one.wav\"\t0.0")) << out.str();
}

TEST_F(Pavo2Cli, SoundSetExportRemoveOnAFile) {
    ASSERT_EQ(Run({"read", "pavo2", "-o", Path("full.pv2"), "--sounds"}), 0) << err.str();
    // The sound in slot 0 is exported and set again into slot 39, which makes 3 sounds. Removing
    // slot 9 drops the count to 2, and removing it a second time exits 1.
    ASSERT_EQ(Run({"sound", "export", Path("full.pv2"), "0", "-o", Path("gong.qvw")}, false), 0) << err.str();
    ASSERT_EQ(Run({"sound", "set", Path("full.pv2"), "39", Path("gong.qvw")}, false), 0) << err.str();
    EXPECT_EQ(Sounds(Path("full.pv2")), 3);
    ASSERT_EQ(Run({"sound", "remove", Path("full.pv2"), "9"}, false), 0) << err.str();
    EXPECT_EQ(Sounds(Path("full.pv2")), 2);
    EXPECT_EQ(Run({"sound", "remove", Path("full.pv2"), "9"}, false), 1);
    // Slot 40 does not exist, and asking for it is a usage error (2).
    EXPECT_EQ(Run({"sound", "set", Path("full.pv2"), "40", Path("gong.qvw")}, false), 2) << "no slot 40";
    // A WAV file into a new file, which starts from the page's defaults.
    testsupport::WriteFile(Path("tone.wav"), testsupport::BuildWav(testsupport::WavOf(8000, 8, testsupport::Tone(80))));
    // Setting a sound into a file that does not exist creates it from the page's defaults, which
    // is why floor 15 shows.
    ASSERT_EQ(Run({"sound", "set", Path("new.pv2"), "3", Path("tone.wav")}, false), 0) << err.str();
    EXPECT_EQ(Sounds(Path("new.pv2")), 1);
    EXPECT_TRUE(Shows("\tfloor 15\t\"15\""));
}

TEST_F(Pavo2Cli, WriteKeepsOrReplacesTheDevicesSounds) {
    ASSERT_EQ(Run({"read", "pavo2", "-o", Path("plain.pv2")}), 0) << err.str();
    // Without sounds: the display data, index and headers; the sounds stay.
    ASSERT_EQ(Run({"--yes", "write", "pavo2", Path("plain.pv2")}), 0) << err.str();
    // The memory is not erased, slot 9's index still points at 832, and its 400 sample bytes still
    // sit 32 bytes past that address.
    EXPECT_EQ(memory().erasesOfMemory(), 0);
    EXPECT_EQ(memory().indexEntry(kIndexBase, 9), 832u);
    EXPECT_EQ(memory().read(832 + 32, 400), testsupport::Tone(400, 9));

    ASSERT_EQ(Run({"read", "pavo2", "-o", Path("full.pv2"), "--sounds"}), 0) << err.str();
    ASSERT_EQ(Run({"sound", "remove", Path("full.pv2"), "0"}, false), 0) << err.str();
    // Because the file carries sounds, the memory is erased once and repacked. Slot 0, now
    // removed, reads as 0xFFFFFFFF, and slot 9 moves to address 0 with its samples at 32.
    ASSERT_EQ(Run({"--yes", "write", "pavo2", Path("full.pv2")}), 0) << err.str();
    EXPECT_EQ(memory().erasesOfMemory(), 1);
    EXPECT_EQ(memory().indexEntry(kIndexBase, 0), 0xFFFFFFFFu);
    EXPECT_EQ(memory().indexEntry(kIndexBase, 9), 0u);
    EXPECT_EQ(memory().read(32, 400), testsupport::Tone(400, 9));

    EXPECT_EQ(Run({"write", "pavo2", Path("full.pv2")}), 2) << "the write question needs an answer";
    EXPECT_NE(err.str().find("Write data to Pavo2 now?"), std::string::npos) << err.str();
}

TEST_F(Pavo2Cli, PlayASlotOrAll) {
    // "play 9" plays slot 9, then "all" plays slot 9 and slot 0. The test waits for three plays
    // and checks their order.
    ASSERT_EQ(Run({"play", "pavo2", "9"}), 0) << err.str();
    ASSERT_EQ(Run({"play", "pavo2", "all"}), 0) << err.str();
    ASSERT_TRUE(memory().waitForPlayed(3, std::chrono::seconds(5)));
    EXPECT_EQ(memory().played(), (std::vector<std::uint8_t>{9, 9, 0}));
    // stop exits 1 for Pavo2.
    EXPECT_EQ(Run({"stop", "pavo2"}), 1) << "the display cannot be told to stop";
}

TEST_F(Pavo2Cli, DefaultsAreThePageAfterStartUp) {
    ASSERT_EQ(Run({"defaults", "pavo2", "-o", Path("d.pv2")}, false), 0) << err.str();
    ASSERT_EQ(Run({"show", Path("d.pv2")}, false), 0);
    EXPECT_TRUE(Shows("\ttext 1\t\"AVST\xC3\x84NGD\""));  // UTF-8 on the terminal
    EXPECT_TRUE(Shows("\ttop floor\t15"));
    // Pavo2 defaults show flags 0x41, where Pavo1 shows 0x01.
    EXPECT_TRUE(Shows("\tflags\t0x41")) << out.str();
}

}  // namespace
