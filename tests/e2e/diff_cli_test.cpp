// vokarapro-cli diff: two settings files of one product, a file against a
// virtual device, files of two products.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "announcers/cantor_bus_data.h"
#include "announcers/cantor_input_code.h"
#include "announcers/cantor_protocol.h"
#include "announcers/virtual_cantor.h"
#include "displays/display_settings.h"
#include "displays/pavo_codec.h"
#include "displays/virtual_pavo1.h"
#include "support/virtual_product_cli.h"

namespace {

// The fixture runs the CLI against the virtual Cantor under the id "cantor".
class CantorDiff : public testsupport::VirtualProductCli<sim::VirtualCantor> {
protected:
    CantorDiff() : VirtualProductCli("cantor") {}
};

TEST_F(CantorDiff, FilesOfOneProduct) {
    // Two reads of an unchanged device give equal files. diff then exits 0 and prints nothing.
    ASSERT_EQ(Run({"read", "cantor", "-o", Path("a.cantorpl"), "--sounds"}), 0) << err.str();
    ASSERT_EQ(Run({"read", "cantor", "-o", Path("b.cantorpl"), "--sounds"}), 0) << err.str();
    EXPECT_EQ(Run({"diff", Path("a.cantorpl"), Path("b.cantorpl")}, false), 0) << err.str();
    EXPECT_EQ(out.str(), "");

    // A sound removed: its slot, the name and duration against "absent".
    ASSERT_EQ(Run({"sound", "remove", Path("b.cantorpl"), "8"}, false), 0) << err.str();
    ASSERT_EQ(Run({"diff", Path("a.cantorpl"), Path("b.cantorpl")}, false), 1) << err.str();
    EXPECT_EQ(out.str(), "sound slot 8\t\"floor 1.wav\" 1.0\tabsent\n");
}

TEST_F(CantorDiff, AFileAgainstTheDevice) {
    ASSERT_EQ(Run({"read", "cantor", "-o", Path("a.cantorpl")}), 0) << err.str();
    // --device reads the named product as the second side instead of a file. Equal settings give
    // status 0.
    EXPECT_EQ(Run({"diff", Path("a.cantorpl"), "--device", "cantor"}), 0) << out.str() << err.str();
    auto changed = product->config();
    // Only the model byte of the device's configuration is changed, to the Gray input code, so
    // exactly one line differs.
    changed.bytes[cantor::kOffModel1] = CantorInputCode::kGray;
    product->setConfig(changed);
    // The device's value is printed first and the file's second, so "Gray" comes before "Binary".
    EXPECT_EQ(Run({"diff", Path("a.cantorpl"), "--device", "cantor"}), 1) << err.str();
    EXPECT_EQ(out.str(), "Input type\t\"Gray\"\t\"Binary\"\n");
}

TEST_F(CantorDiff, TroubleIsStatusTwo) {
    ASSERT_EQ(Run({"read", "cantor", "-o", Path("a.cantorpl")}), 0) << err.str();
    ASSERT_EQ(Run({"defaults", "corno", "-o", Path("c.vco")}, false), 0) << err.str();
    // diff uses status 0 for equal, 1 for differences and 2 for trouble. Here the trouble is two
    // products' files, a file against another product's device, a missing file, and only one side
    // given.
    EXPECT_EQ(Run({"diff", Path("c.vco"), Path("a.cantorpl")}, false), 2);
    EXPECT_NE(err.str().find("only settings of one product are compared"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"diff", Path("c.vco"), "--device", "cantor"}), 2);
    EXPECT_EQ(Run({"diff", Path("a.cantorpl"), Path("missing.cantorpl")}, false), 2);
    EXPECT_EQ(Run({"diff", Path("a.cantorpl")}, false), 2);
}

// Same virtual Cantor class as above, opened under the id "cantor-bus", which selects the bus
// settings.
class CantorBusDiff : public testsupport::VirtualProductCli<sim::VirtualCantor> {
protected:
    CantorBusDiff() : VirtualProductCli("cantor-bus") {}
};

TEST_F(CantorBusDiff, LabelsRsMessagesAndTriggers) {
    ASSERT_EQ(Run({"read", "cantor-bus", "-o", Path("a.cantorbus")}), 0) << err.str();
    EXPECT_EQ(Run({"diff", Path("a.cantorbus"), "--device", "cantor-bus"}), 0) << out.str() << err.str();

    ConfigBlock changed = product->config();
    // LoadFrom decodes the configuration bytes into labels and RS messages, and StoreTo writes the
    // edited values back into the same block.
    CantorBusData data = CantorBusData::LoadFrom(changed.bytes.data(), changed.bytes.size());
    data.labels[2] = "K";
    // The indices print counted from one: labels[2] is shown as "floor 3 label" and rs[7] as "RS
    // message 8". The values are shown as first:second, here 30:2 against the former 17:4.
    data.rs[7] = {30, 2};
    data.StoreTo(changed);
    // The chained assignment sets the byte after each trigger offset to 3. This gives the "T1
    // RS-bit" and "T2 RS-bit" lines, "3" against "1".
    changed.bytes[cantor::kOffTrigger1 + 1] = changed.bytes[cantor::kOffTrigger2 + 1] = 3;
    product->setConfig(changed);
    // The device on the left, then two files. A label of one character
    // comes back from the device with the space it was stored behind.
    const std::string lines = "T1 RS-bit\t\"3\"\t\"1\"\nT2 RS-bit\t\"3\"\t\"1\"\n"
                              "floor 3 label\t\" K\"\t\" 2\"\nRS message 8\t30:2\t17:4\n";
    EXPECT_EQ(Run({"diff", Path("a.cantorbus"), "--device", "cantor-bus"}), 1) << err.str();
    EXPECT_EQ(out.str(), lines);
    // b.cantorpl is read from the changed device. Comparing it with a.cantorpl must print the same
    // lines as the device did, so a saved file diffs like the device it came from.
    ASSERT_EQ(Run({"read", "cantor-bus", "-o", Path("b.cantorbus")}), 0) << err.str();
    EXPECT_EQ(Run({"diff", Path("b.cantorbus"), Path("a.cantorbus")}, false), 1) << err.str();
    EXPECT_EQ(out.str(), lines);
}

class Pavo1Diff : public testsupport::VirtualProductCli<sim::VirtualPavo1> {
protected:
    Pavo1Diff() : VirtualProductCli("pavo1") {}
    // The data file is four header bytes, then the settings encoded with codec variant C. show
    // reports this header as 0x0A0A0001.
    void WriteDataFile(const char* name, DisplaySettings s) {
        CPavoCodec codec(CPavoCodec::Variant::C);
        s.StoreTo(codec);
        std::vector<char> file{0x01, 0x00, 0x0A, 0x0A};
        file.insert(file.end(), codec.Data().begin(), codec.Data().end());
        std::ofstream(Path(name), std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
    }
};

TEST_F(Pavo1Diff, AFloorName) {
    DisplaySettings s = DisplaySettings::Defaults();
    WriteDataFile("a.pv1", s);
    // 0xC4 is a single byte in the encoded name.
    s.floorNames[3] = "K\xC4";
    WriteDataFile("b.pv1", s);
    ASSERT_EQ(Run({"diff", Path("a.pv1"), Path("b.pv1")}, false), 1) << err.str();
    const std::string lines = out.str();
    // Floor numbers are printed with two digits, and exactly one newline proves floor 03 is the
    // only difference.
    EXPECT_EQ(lines.find("floor 03\t\""), 0u) << lines;
    // The byte 0xC4 is printed as the UTF-8 pair C3 84.
    EXPECT_NE(lines.find("\t\"K\xC3\x84\"\n"), std::string::npos) << lines;  // UTF-8 on the terminal
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
}

}  // namespace
