// vokarapro-cli read / write / defaults / show / erase of the Alto and Basso
// telephones and the Basso's alarm-test, against the virtual telephones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phones/alarm_message.h"
#include "phones/virtual_basso.h"
#include "support/virtual_product_cli.h"

namespace {

// Fixture that runs the CLI against a virtual Basso under the product name "basso"; the inherited
// `out`, `err`, `product`, `Run` and `Path` come from VirtualProductCli.
class BassoCli : public testsupport::VirtualProductCli<sim::VirtualBasso> {
protected:
    BassoCli() : VirtualProductCli("basso") {}
    // Searches for the text followed by a newline, so "abc" matches a line that ends in "abc" but
    // not one that goes on past it.
    bool Shows(const std::string& line) const { return out.str().find(line + "\n") != std::string::npos; }
};

class AltoCli : public testsupport::VirtualProductCli<sim::VirtualAlto> {
protected:
    AltoCli() : VirtualProductCli("alto") {}
};

TEST_F(BassoCli, ReadWriteAndShow) {
    ASSERT_EQ(Run({"read", "basso", "-o", Path("unit.vbs")}), 0) << err.str();
    ASSERT_EQ(Run({"show", Path("unit.vbs")}, false), 0) << err.str();
    // rfind with position 0 is a starts-with test, so the header must be the very first line of
    // the shown file.
    EXPECT_EQ(out.str().rfind("settings file\tversion 1\tVokara Basso\n", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("\tPrimary\t"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"0800223344\""), std::string::npos);
    EXPECT_NE(out.str().find("\"0612345678\""), std::string::npos);  // the user number

    // A changed telephone gets the file's settings back; its own bytes stay.
    PhoneImage changed = product->image();
    // Byte 4 stands for a setting that the file carries, and byte 127 for a byte that only the
    // telephone holds; the expectations below tell them apart after the write.
    changed.Set(4, 0x99);
    changed.Set(127, 0x42);
    product->setImage(changed);
    ASSERT_EQ(Run({"--yes", "write", "basso", Path("unit.vbs")}), 0) << err.str();
    EXPECT_EQ(product->image()[4], sim::VirtualBasso::FactoryImage()[4]);
    EXPECT_EQ(product->image()[127], 0x42);
    // After the write, the virtual telephone must have left its programming state again.
    EXPECT_FALSE(product->programming());
}

TEST_F(BassoCli, DefaultsAndErase) {
    ASSERT_EQ(Run({"defaults", "basso", "-o", Path("d.vbs")}, false), 0) << err.str();
    // Making a defaults file needs no telephone, so no frame may reach the product.
    EXPECT_TRUE(product->frames().empty());
    ASSERT_EQ(Run({"show", Path("d.vbs")}, false), 0);
    EXPECT_NE(out.str().find("\"5829\""), std::string::npos);

    // Unanswered, the question stops the erase before anything is sent.
    EXPECT_EQ(Run({"erase", "basso"}), 2);
    EXPECT_NE(err.str().find("Erase Vokara EEprom ?"), std::string::npos);
    EXPECT_TRUE(product->frames().empty());
    ASSERT_EQ(Run({"--yes", "erase", "basso"}), 0) << err.str();
    // After the erase, the test expects byte 4 to read 0xFF and byte 123 to read 0xF0.
    EXPECT_EQ(product->image()[4], 0xFF);
    EXPECT_EQ(product->image()[123], 0xF0);
    // Within this fixture, an erase of "corno" also ends with status 2 even with --yes.
    EXPECT_EQ(Run({"--yes", "erase", "corno"}), 2);
}

TEST_F(BassoCli, AlarmTestPrintsTheLogLines) {
    product->setResultDelay(10);
    // The options go into the seven alarm bytes that the telephone hears, checked below, while
    // stdout carries one log line per status the phone reports.
    ASSERT_EQ(Run({"alarm-test", "--code", "b7", "--floor", "3", "--position", "300", "--moving", "--below", "--user"}), 0)
        << err.str();
    EXPECT_EQ(out.str(), "<129> Msg Special\n<130> Msg Accepted\n<136> Msg Transmited OK\n");
    const auto heard = product->lastAlarm();
    // lastAlarm is empty until an alarm has been heard, so it is asserted before it is
    // dereferenced.
    ASSERT_TRUE(heard);
    EXPECT_EQ(std::vector<std::uint8_t>(heard->begin(), heard->end()),
              (std::vector<std::uint8_t>{0x81, 0x04, 0x42, 0x07, 0x2D, 0x1E, 0x0C}));

    product->setResult(basso::kStatusNoAnswer);
    // Without options the message is Standard rather than Special, and a "no answer" result still
    // leaves exit status 0; only the log line reports it.
    ASSERT_EQ(Run({"alarm-test"}), 0) << err.str();
    EXPECT_EQ(out.str(), "<128> Msg Standard\n<130> Msg Accepted\n<135> Err No Answer\n");

    // Floor 3 and position 300 are accepted above, while floor 17, position 25501 and an unknown
    // option are usage errors with status 2.
    EXPECT_EQ(Run({"alarm-test", "--floor", "17"}), 2);
    EXPECT_EQ(Run({"alarm-test", "--position", "25501"}), 2);
    EXPECT_EQ(Run({"alarm-test", "--sideways"}), 2);
}

TEST_F(AltoCli, ReadShowsNoBassoFieldsAndEraseWorks) {
    ASSERT_EQ(Run({"read", "alto", "-o", Path("unit.val")}), 0) << err.str();
    ASSERT_EQ(Run({"show", Path("unit.val")}, false), 0) << err.str();
    EXPECT_EQ(out.str().rfind("settings file\tversion 1\tVokara Alto\n", 0), 0u) << out.str();
    // A tab-delimited 1030 field must not appear anywhere in the Alto's listing.
    EXPECT_EQ(out.str().find("\t1030\t"), std::string::npos);
    ASSERT_EQ(Run({"--yes", "erase", "alto"}), 0) << err.str();
    // An erased Alto reads 0xFF at byte 0.
    EXPECT_EQ(product->image()[0], 0xFF);
}

}  // namespace
