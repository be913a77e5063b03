// vokarapro-cli with the announcers' sounds against the virtual Cantor and
// Cantor Bus on a pseudo-terminal, in process.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "announcers/virtual_cantor.h"
#include "support/virtual_product_cli.h"

namespace {

// A fixture for the virtual Cantor under the product name "cantor".
class CantorCli : public testsupport::VirtualProductCli<sim::VirtualCantor> {
protected:
    CantorCli() : VirtualProductCli("cantor") {}
    // The sound index sits 164 bytes below the end of the sound memory.
    std::uint32_t IndexBase() { return product->memory().size() - 164; }
    int Sounds(const std::string& file) {
        Run({"show", file}, false);
        int n = 0;
        // Counts the sound lines in the show output; ++at steps past each match, so no match is
        // counted twice.
        for (std::size_t at = 0; (at = out.str().find("\tsound\tslot", at)) != std::string::npos; ++at) ++n;
        return n;
    }
};

TEST_F(CantorCli, ReadWithAndWithoutSounds) {
    ASSERT_EQ(Run({"read", "cantor", "-o", Path("plain.cantorpl")}), 0) << err.str();
    EXPECT_EQ(Sounds(Path("plain.cantorpl")), 0);
    ASSERT_EQ(Run({"read", "cantor", "-o", Path("full.cantorpl"), "--sounds"}), 0) << err.str();
    EXPECT_EQ(Sounds(Path("full.cantorpl")), 3);
    EXPECT_NE(out.str().find("\tsound\tslot 0\tformat 4\tattribute 4\tcount 9600\t\"gong.wav\"\t1.2"), std::string::npos)
        << out.str();
    // An unknown product name ends with exit code 2.
    EXPECT_EQ(Run({"read", "corno", "-o", Path("x.vco"), "--sounds"}), 2);
}

TEST_F(CantorCli, SoundSetExportRemoveOnAFile) {
    ASSERT_EQ(Run({"read", "cantor", "-o", Path("full.cantorpl"), "--sounds"}), 0) << err.str();
    // Slot 0 is exported and set into slot 20, taking the count from 3 to 4; removing slot 8 twice
    // gives 0 and then 1, and an empty slot or a file that isn't a project gives 2.
    ASSERT_EQ(Run({"sound", "export", Path("full.cantorpl"), "0", "-o", Path("gong.qvw")}, false), 0) << err.str();
    ASSERT_EQ(Run({"sound", "set", Path("full.cantorpl"), "20", Path("gong.qvw")}, false), 0) << err.str();
    EXPECT_NE(out.str().find("slot 20"), std::string::npos);
    EXPECT_EQ(Sounds(Path("full.cantorpl")), 4);
    ASSERT_EQ(Run({"sound", "remove", Path("full.cantorpl"), "8"}, false), 0) << err.str();
    EXPECT_EQ(Sounds(Path("full.cantorpl")), 3);
    EXPECT_EQ(Run({"sound", "remove", Path("full.cantorpl"), "8"}, false), 1);
    EXPECT_EQ(Run({"sound", "export", Path("full.cantorpl"), "40", "-o", Path("x.qvw")}, false), 2);
    EXPECT_EQ(Run({"sound", "set", Path("notes.txt"), "1", Path("gong.qvw")}, false), 2);
    // A new file starts from the page's defaults.
    ASSERT_EQ(Run({"sound", "set", Path("new.cantorbus"), "1", Path("gong.qvw")}, false), 0) << err.str();
    EXPECT_EQ(Sounds(Path("new.cantorbus")), 1);
}

TEST_F(CantorCli, WriteKeepsOrReplacesTheDevicesSounds) {
    ASSERT_EQ(Run({"read", "cantor", "-o", Path("plain.cantorpl")}), 0) << err.str();
    // Without sounds: configuration, index and headers; the sounds stay.
    ASSERT_EQ(Run({"--yes", "write", "cantor", Path("plain.cantorpl")}), 0) << err.str();
    // Writing without sounds erases no memory and leaves slot 9 at 32 + 8000.
    EXPECT_EQ(product->memory().erasesOfMemory(), 0);
    EXPECT_EQ(product->memory().indexEntry(IndexBase(), 9), 32u + 8000);

    ASSERT_EQ(Run({"read", "cantor", "-o", Path("full.cantorpl"), "--sounds"}), 0) << err.str();
    ASSERT_EQ(Run({"sound", "remove", Path("full.cantorpl"), "8"}, false), 0) << err.str();
    ASSERT_EQ(Run({"--yes", "write", "cantor", Path("full.cantorpl")}), 0) << err.str();
    // Writing with sounds erases the memory once: slot 8 stays erased, slot 0 comes first at 0,
    // and slot 9 follows slot 0, whose sound line shows count 9600, at 32 + 9600.
    EXPECT_EQ(product->memory().erasesOfMemory(), 1);
    EXPECT_EQ(product->memory().indexEntry(IndexBase(), 8), 0xFFFFFFFFu);
    EXPECT_EQ(product->memory().indexEntry(IndexBase(), 0), 0u);  // in the order the index listed them
    EXPECT_EQ(product->memory().indexEntry(IndexBase(), 9), 32u + 9600);
    EXPECT_EQ(product->config().bytes[3], 2);
}

TEST_F(CantorCli, PlayAndStop) {
    product->memory().eraseAll();
    // One 80-byte sound in slot 3 after the memory has been emptied.
    product->memory().placeSound(IndexBase(), 3, 0, 1, 4, "short.wav", std::vector<std::uint8_t>(80, 0x80));
    ASSERT_EQ(Run({"play", "cantor", "3"}), 0) << err.str();
    ASSERT_EQ(Run({"play", "cantor", "all"}), 0) << err.str();
    // Waits up to five seconds for two plays; "all" plays the only sound, so the log is slot 3
    // twice.
    ASSERT_TRUE(product->memory().waitForPlayed(2, std::chrono::seconds(5)));
    EXPECT_EQ(product->memory().played(), (std::vector<std::uint8_t>{3, 3}));
    EXPECT_EQ(Run({"play", "cantor", "5"}), 1);  // an empty slot: said, nothing played
    EXPECT_NE(err.str().find("Slot 5 has no sound in the device."), std::string::npos) << err.str();
    EXPECT_EQ(product->memory().played(), (std::vector<std::uint8_t>{3, 3}));
    ASSERT_EQ(Run({"stop", "cantor"}), 0) << err.str();
    // A slot that isn't a number and an unknown product both end with exit code 2.
    EXPECT_EQ(Run({"play", "cantor", "forty"}), 2);
    EXPECT_EQ(Run({"stop", "corno"}), 2);
}

// The same simulator, reached under the product name "cantor-bus".
class CantorBusCli : public testsupport::VirtualProductCli<sim::VirtualCantor> {
protected:
    CantorBusCli() : VirtualProductCli("cantor-bus") {}
};

TEST_F(CantorBusCli, ShowDecodesTheBusDataWithLabels) {
    ASSERT_EQ(Run({"read", "cantor-bus", "-o", Path("bus.cantorbus")}), 0) << err.str();
    ASSERT_EQ(Run({"show", Path("bus.cantorbus")}, false), 0) << err.str();
    const std::string shown = out.str();
    // Pieces of the show output: format 1 values, the CantorBus_Data object of length 200 with its
    // floor labels, and RS messages.
    for (const char* line :
         {"\tT1 RS-bit\tformat 1\t\"1\"\t", "\tT2 RS-bit\tformat 1\t\"1\"\t",
          "object\t\"CantorBus_Data\"\tlength 200\n\tfloor 1 label\t\" P\"\n\tfloor 2 label\t\" 1\"\n",
          "\tfloor 32 label\t\"\"\n", "\tRS message 1\t10:1\n", "\tRS message 8\t17:4\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line << " in\n" << shown;
}

}  // namespace
