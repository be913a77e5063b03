// vokarapro-cli read / write / defaults / show of the Corno telephone against
// the virtual Corno on a pseudo-terminal, in process.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "sim/product_registry.h"
#include "phones/virtual_corno.h"
#include "sim/virtual_device.h"
#include "support/virtual_product_cli.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Text gives the bytes a text value has in the telephone, ending in one NUL byte. For example,
// Text("AB") is {'A','B',0} and Text("") is the single byte {0}.
Bytes Text(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// The fixture runs the CLI in process against a virtual Corno chosen by the id "corno". Run, Path,
// out, err, product and device come from VirtualProductCli.
class CornoCli : public testsupport::VirtualProductCli<sim::VirtualCorno> {
protected:
    CornoCli() : VirtualProductCli("corno") {}
    // The expected text gets a "\n" added, so it cannot match a longer line it is only a prefix
    // of. A leading tab in the expected text pins the indented lines listed under an object.
    bool Shows(const std::string& line) const { return out.str().find(line + "\n") != std::string::npos; }
};

TEST_F(CornoCli, ReadSavesBothPagesAndShowLabelsThem) {
    ASSERT_TRUE(product);
    // Commands that touch the telephone call Run with its default second argument. Commands that
    // only work on files (show, defaults) pass false.
    ASSERT_EQ(Run({"read", "corno", "-o", Path("unit.vco")}), 0) << err.str();
    EXPECT_EQ(err.str(), "");

    ASSERT_EQ(Run({"show", Path("unit.vco")}, false), 0) << err.str();
    // rfind with position 0 can only match at the start, so this checks that the output begins
    // with the header line.
    EXPECT_EQ(out.str().rfind("settings file\tversion 1\tVokara Corno\n", 0), 0u);
    // Each control line has tab-separated fields: kind, parameter number, label, format, decoded
    // value and raw bytes in hex. Text values end in a 00 byte, and chosen values show their name
    // with the number in brackets.
    EXPECT_TRUE(Shows("control\t1354\tFirst number\tformat 0\t\"0800223344\"\t30 38 30 30 32 32 33 33 34 34 00"));
    EXPECT_TRUE(Shows("control\t1371\tTest Alarm call type\tformat 0\tCPC (3)\t03 00"));
    EXPECT_TRUE(Shows("control\t1069\tExternal Input 2 LMS Code\tformat 1\t\"B007\"\t42 07"));
    EXPECT_TRUE(Shows("control\t1268\tSerial\tformat 0\t\"CO3-0412-0087\"\t43 4F 33 2D 30 34 31 32 2D 30 30 38 37 00"));
    // A length of 0 means the file holds no page data, and the object sections follow it.
    EXPECT_TRUE(Shows("page-data\tlength 0"));
    EXPECT_NE(out.str().find("object\t\"SMS Data\"\tlength "), std::string::npos);
    EXPECT_TRUE(Shows("\tcontrol\t4398\tAlarm Button SMS message\tformat 0\t\"Alarm in lift 1\"\t"
                      "41 6C 61 72 6D 20 69 6E 20 6C 69 66 74 20 31 00"));
    EXPECT_TRUE(Shows("\tcontrol\t4395\tAlarm Button SMS destination 1\tformat 0\t\"0612345678\"\t"
                      "30 36 31 32 33 34 35 36 37 38 00"));
}

TEST_F(CornoCli, DefaultsWrittenToTheTelephone) {
    // defaults builds the file without using the port, so the telephone's frame log stays empty.
    ASSERT_EQ(Run({"defaults", "corno", "-o", Path("d.vco")}, false), 0) << err.str();
    EXPECT_TRUE(product->frames().empty());
    ASSERT_EQ(Run({"show", Path("d.vco")}, false), 0);
    EXPECT_TRUE(Shows("control\t1339\tPIN code\tformat 0\t\"5829\"\t35 38 32 39 00"));

    // The question is not answered: nothing goes out.
    EXPECT_EQ(Run({"write", "corno", Path("d.vco")}), 2);
    EXPECT_NE(err.str().find("Do you want to write the configuration to the Corno?"), std::string::npos);
    EXPECT_TRUE(product->frames().empty());

    ASSERT_EQ(Run({"--yes", "write", "corno", Path("d.vco")}), 0) << err.str();
    // After the write, cleared text fields read back as a lone NUL byte and the two-byte fields as
    // two zero bytes.
    EXPECT_EQ(product->get(1354), Text(""));
    EXPECT_EQ(product->get(1359), Text(""));
    EXPECT_EQ(product->get(1343), (Bytes{0, 0}));
    EXPECT_EQ(product->get(1074), (Bytes{0, 0}));
    EXPECT_EQ(product->get(0xFDEC), Text(""));
    EXPECT_EQ(product->get(0xFDF0), Text(""));
    // The serial number stays the unit's own.
    EXPECT_EQ(product->get(1268), Text("CO3-0412-0087"));
    // After the write the telephone is out of programming mode, and its programming was ended
    // exactly once.
    EXPECT_FALSE(product->programming());
    EXPECT_EQ(product->programmingEnds(), 1);

    // Read back, the telephone gives what was written (and its serial number).
    ASSERT_EQ(Run({"read", "corno", "-o", Path("back.vco")}), 0) << err.str();
    ASSERT_EQ(Run({"show", Path("back.vco")}, false), 0);
    EXPECT_TRUE(Shows("control\t1354\tFirst number\tformat 0\t\"\"\t00"));
    EXPECT_TRUE(Shows("\tcontrol\t4398\tAlarm Button SMS message\tformat 0\t\"\"\t00"));
}

TEST_F(CornoCli, AnotherProductIsRefused) {
    // setIdentity(11, 1) makes the device answer as another product. The read then stops with
    // status 1, saves no file, and logs a single frame.
    product->setIdentity(11, 1);
    EXPECT_EQ(Run({"read", "corno", "-o", Path("never.vco")}), 1);
    EXPECT_EQ(err.str(), "Device attached is not Corno\n");
    EXPECT_FALSE(std::filesystem::exists(Path("never.vco")));
    EXPECT_EQ(product->frames().size(), 1u);
}

}  // namespace
