// vokarapro-cli read / write / defaults / show of the Duo telephone against the
// virtual Duo, by cable and through the virtual modem unit, in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/virtual_modem_unit.h"
#include "phones/virtual_duo.h"
#include "sim/frame.h"
#include "support/virtual_product_cli.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// WriteByte is a short frame with code 65 whose 16-bit value holds the parameter in the high byte
// and the value in the low byte. For example, WriteByte(89, 3) carries 89 << 8 | 3 = 0x5903.
Bytes WriteByte(std::uint8_t param, std::uint8_t value) {
    return sim::makeShortFrame(65, static_cast<std::uint16_t>(param << 8 | value));
}
// WriteDigits is a long frame with code 0x90 carrying the payload unchanged.
Bytes WriteDigits(Bytes payload) { return sim::makeLongFrame(0x90, payload); }

// The writes a telephone heard, as they came off the line.
std::vector<Bytes> Writes(const std::vector<sim::Frame>& frames) {
    // Only frames of the two write kinds are kept, as raw bytes, so they compare directly with
    // WriteByte and WriteDigits. Read requests and replies are dropped, and the order they came in
    // is kept.
    std::vector<Bytes> writes;
    for (const auto& f : frames)
        if ((f.isLong && f.code == 0x90) || (!f.isLong && f.code == 65)) writes.push_back(f.raw);
    return writes;
}

class DuoCli : public testsupport::VirtualProductCli<sim::VirtualDuo> {
protected:
    DuoCli() : VirtualProductCli("duo") {}
    bool Shows(const std::string& line) const { return out.str().find(line + "\n") != std::string::npos; }
};

TEST_F(DuoCli, ReadShowAndWriteExactlyTheDifferences) {
    ASSERT_EQ(Run({"read", "duo", "-o", Path("unit.vdu")}), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(Run({"show", Path("unit.vdu")}, false), 0) << err.str();
    EXPECT_NE(out.str().find("Primary number"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"0612345678\""), std::string::npos) << out.str();

    ASSERT_EQ(Run({"defaults", "duo", "-o", Path("factory.vdu")}, false), 0) << err.str();
    // The log is cleared so that only frames from the following command are checked.
    product->clearLog();
    // The question is not answered: nothing is written.
    EXPECT_EQ(Run({"write", "duo", Path("factory.vdu")}), 2);
    EXPECT_TRUE(Writes(product->frames()).empty());

    product->clearLog();
    ASSERT_EQ(Run({"--yes", "write", "duo", Path("factory.vdu")}), 0) << err.str();
    // The write sends only the parameters whose values differ from the device, in this exact
    // order: six long frames first (each payload here is two bytes ending in 0xFF), then the
    // single-byte settings.
    EXPECT_EQ(Writes(product->frames()),
              (std::vector<Bytes>{WriteDigits({11, 0xFF}), WriteDigits({12, 0xFF}), WriteDigits({16, 0xFF}),
                                  WriteDigits({17, 0xFF}), WriteDigits({1, 0xFF}), WriteDigits({2, 0xFF}),
                                  WriteByte(82, 0), WriteByte(27, 0), WriteByte(81, 2), WriteByte(84, 0),
                                  WriteByte(73, 0), WriteByte(74, 0), WriteByte(70, 0), WriteByte(89, 0),
                                  WriteByte(22, 1), WriteByte(23, 1), WriteByte(24, 1), WriteByte(30, 0),
                                  WriteByte(42, 0), WriteByte(45, 0)}));

    // Written once, the same file again sends the output mode alone.
    product->clearLog();
    ASSERT_EQ(Run({"--yes", "write", "duo", Path("factory.vdu")}), 0) << err.str();
    // The whole vector is compared, so any write besides this one frame fails the check.
    EXPECT_EQ(Writes(product->frames()), std::vector<Bytes>{WriteByte(89, 0)});
}

// The fixture's product is the virtual modem unit under the id "modem", and the Duo is reached
// through it as its remote.
class DuoModemCli : public testsupport::VirtualProductCli<sim::VirtualModemUnit> {
protected:
    DuoModemCli() : VirtualProductCli("modem") {}
    // The static_cast assumes the modem unit's remote product is a VirtualDuo, as every test in
    // this fixture uses it.
    sim::VirtualDuo& remote() const { return static_cast<sim::VirtualDuo&>(product->remote()); }
};

TEST_F(DuoModemCli, ReadAndWriteThroughTheModemUnit) {
    ASSERT_EQ(Run({"--remote", "0*12,3,5829", "read", "duo", "-o", Path("remote.vdu")}), 0) << err.str();
    // The dial request built from the --remote string is compared byte for byte.
    EXPECT_EQ(product->lastDialRequest(), (Bytes{0, 10, 1, 2, 0xFF, 3, 5, 8, 2, 9}));
    EXPECT_NE(err.str().find("Connecting to remote VokaraDuo\n"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Data part three is OK\n"), std::string::npos) << err.str();
    // After the read the modem connection is closed, and the remote Duo has been told once to end
    // the remote session.
    EXPECT_FALSE(product->connected());
    EXPECT_EQ(remote().endRemoteCount(), 1);

    // write: one dial for the read and the write, then Disconnect.
    ASSERT_EQ(Run({"--yes", "--remote", "0*12,3,5829", "write", "duo", Path("remote.vdu")}), 0) << err.str();
    EXPECT_EQ(product->dials(), 2);
    EXPECT_EQ(remote().endRemoteCount(), 2);
    // The last byte write carries output mode 3, the value in the file read from the remote Duo.
    EXPECT_EQ(Writes(remote().frames()).back(), WriteByte(89, 3));

    // A failed dial ends the command with its text.
    product->setOption("script", "no-dial-tone");
    EXPECT_EQ(Run({"--remote", "0612", "read", "duo", "-o", Path("none.vdu")}), 1);
    EXPECT_NE(err.str().find("ERROR: No dial tone detected, check line connection"), std::string::npos) << err.str();
    EXPECT_EQ(remote().endRemoteCount(), 2);
}

}  // namespace
