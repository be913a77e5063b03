// vokarapro-cli read / write / defaults / show of the Pavo1 floor display
// against the virtual Pavo1 on a pseudo-terminal, in process.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "displays/display_settings.h"
#include "displays/pavo_codec.h"
#include "displays/virtual_pavo1.h"
#include "support/virtual_product_cli.h"

namespace {

// The fixture runs the CLI against the virtual Pavo1 under the id "pavo1".
class Pavo1Cli : public testsupport::VirtualProductCli<sim::VirtualPavo1> {
protected:
    Pavo1Cli() : VirtualProductCli("pavo1") {}
    bool Shows(const std::string& line) const { return out.str().find(line + "\n") != std::string::npos; }
};

TEST_F(Pavo1Cli, ReadSavesTheDisplayDataAndShowDecodesIt) {
    ASSERT_EQ(Run({"read", "pavo1", "-o", Path("unit.pv1")}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(Run({"show", Path("unit.pv1")}, false), 0) << err.str();
    EXPECT_EQ(out.str().rfind("settings file\tversion 1\tPavo1\n", 0), 0u);
    EXPECT_TRUE(Shows("control\t1023\tMost Significant RS\tformat 0\t\"12\"\t31 32 00")) << out.str();
    // The 1349 bytes of page data are decoded into the indented floor, text and mode lines below.
    EXPECT_TRUE(Shows("page-data\tlength 1349"));
    EXPECT_TRUE(Shows("\tfloor 00\t\"P\""));
    EXPECT_TRUE(Shows("\tfloor 12\t\"12\""));
    EXPECT_TRUE(Shows("\ttop floor\t12"));
    EXPECT_TRUE(Shows("\tinput type\tBinary"));
    EXPECT_TRUE(Shows("\tsignal mode\tarrows and chime"));
    EXPECT_TRUE(Shows("\tarrival chime\tIN CAR"));
    EXPECT_TRUE(Shows("\ttext 2\t\"FIRE - CALL 112!\""));
}

TEST_F(Pavo1Cli, WritesADisplayDataFileAsTheWindowOpensIt) {
    CPavoCodec codec(CPavoCodec::Variant::C);
    DisplaySettings s = DisplaySettings::Defaults();
    s.floorNames[0] = "K";
    s.texts[0] = "FROM FILE";
    s.StoreTo(codec);
    // The header bytes 01 00 0A 0A, read little-endian, are what show prints as 0x0A0A0001.
    std::vector<char> file{0x01, 0x00, 0x0A, 0x0A};
    file.insert(file.end(), codec.Data().begin(), codec.Data().end());
    std::ofstream(Path("data.pv1"), std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));

    ASSERT_EQ(Run({"show", Path("data.pv1")}, false), 0) << err.str();
    EXPECT_TRUE(Shows("display data file\t0x0A0A0001"));
    EXPECT_TRUE(Shows("floor 00\t\"K\""));

    // Without --yes the write stops with status 2, prints its question, and sends no frame.
    EXPECT_EQ(Run({"write", "pavo1", Path("data.pv1")}), 2) << "the write question needs an answer";
    EXPECT_NE(err.str().find("Write data to Pavo1 now?"), std::string::npos);
    EXPECT_TRUE(product->frames().empty());

    ASSERT_EQ(Run({"--yes", "write", "pavo1", Path("data.pv1")}), 0) << err.str();
    const CPavoCodec f(CPavoCodec::Variant::F);  // the virtual display's firmware 2.20
    // The file was encoded with variant C, yet the display must hold variant F codes: byte 101 has
    // the floor 0 name 'K', and byte 432 has the first text character. Byte 432 + 9 is 0, just
    // past the 9 characters of "FROM FILE".
    EXPECT_EQ(product->byte(101), f.EncodeChar('K'));
    EXPECT_EQ(product->byte(432), f.EncodeTextChar('F'));
    EXPECT_EQ(product->byte(432 + 9), 0);
}

TEST_F(Pavo1Cli, DefaultsAreThePageAfterStartUp) {
    // defaults uses no port, so the display logs no frames.
    ASSERT_EQ(Run({"defaults", "pavo1", "-o", Path("d.pv1")}, false), 0) << err.str();
    EXPECT_TRUE(product->frames().empty());
    ASSERT_EQ(Run({"show", Path("d.pv1")}, false), 0);
    EXPECT_TRUE(Shows("\tfloor 15\t\"15\""));
    EXPECT_TRUE(Shows("\ttext 1\t\"AVST\xC3\x84NGD\""));  // UTF-8 on the terminal
    // Pavo1 defaults show flags 0x01.
    EXPECT_TRUE(Shows("\tflags\t0x01 (floor 0 empty)"));
}

}  // namespace
