// vokarapro-cli read / write / defaults / show of the Ensa telephone against
// the virtual Ensa on a pseudo-terminal, in process.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "phones/virtual_ensa.h"
#include "support/virtual_product_cli.h"

namespace {

using sim::VirtualEnsa;

// The fixture runs the CLI against the virtual Ensa under the id "ensa".
class EnsaCli : public testsupport::VirtualProductCli<VirtualEnsa> {
protected:
    EnsaCli() : VirtualProductCli("ensa") {}
    bool Shows(const std::string& line) const { return out.str().find(line + "\n") != std::string::npos; }
};

TEST_F(EnsaCli, ReadSavesTheItemsAndShowLabelsThem) {
    VirtualEnsa::Item door = product->item(ensa::kDoorCircuit);
    door.value = 90;  // not whole minutes: stays in seconds
    // The edit is made on the local Item copy, so setItem is needed before the device reports it.
    product->setItem(ensa::kDoorCircuit, door);
    // Summary 0 is given the door and safety entries. show prints it as "Sum. alarm 1 second
    // input" with the value "SAFETY C".
    product->setSummary(0, {ensa::kSummaryDoor, ensa::kSummarySafety});
    ASSERT_EQ(Run({"read", "ensa", "-o", Path("lift.ven")}), 0) << err.str();
    EXPECT_EQ(err.str(), "");

    ASSERT_EQ(Run({"show", Path("lift.ven")}, false), 0) << err.str();
    EXPECT_EQ(out.str().rfind("settings file\tversion 1\tVokara Ensa\n", 0), 0u);
    EXPECT_TRUE(Shows("control\t1027\tDoor circuit code\tformat 0\t\"A101\"\t41 31 30 31 00"));
    // The door circuit keeps "90" with unit sec (1), while the safety circuit's "20" is given in
    // min (0).
    EXPECT_TRUE(Shows("control\t1028\tDoor circuit value\tformat 0\t\"90\"\t39 30 00"));
    EXPECT_TRUE(Shows("control\t1207\tDoor circuit unit\tformat 1\tsec (1)\t01 00"));
    EXPECT_TRUE(Shows("control\t1030\tSafety circuit value\tformat 0\t\"20\"\t32 30 00"));
    EXPECT_TRUE(Shows("control\t1211\tSafety circuit unit\tformat 1\tmin (0)\t00 00"));
    EXPECT_TRUE(Shows("control\t1244\tInput 7 unit\tformat 1\tAlarm blocking (3)\t03 00"));
    EXPECT_TRUE(Shows("control\t1241\tInput 7 contact\tformat 1\tNO (0)\t00 00"));
    EXPECT_TRUE(Shows("control\t1023\tDeactivation code\tformat 0\t\"A109\"\t41 31 30 39 00"));
    EXPECT_NE(out.str().find("control\t1291\tSum. alarm 1 second input\tformat 1\t\"SAFETY C\"\t"), std::string::npos);
}

TEST_F(EnsaCli, DefaultsWrittenToTheTelephone) {
    // The device is set to differ from the factory configuration in an item value, the
    // deactivation code and a summary, so the defaults write has to restore all three.
    VirtualEnsa::Configuration changed = VirtualEnsa::factoryConfiguration();
    changed.items[4].value = 30;
    changed.items[ensa::kDeactivation].code = {'Z', 1};
    changed.summaries[2] = {1, 2};
    product->setConfiguration(changed);

    ASSERT_EQ(Run({"defaults", "ensa", "-o", Path("d.ven")}, false), 0) << err.str();
    EXPECT_TRUE(product->frames().empty());

    // The question is not answered: nothing goes out.
    EXPECT_EQ(Run({"write", "ensa", Path("d.ven")}), 2);
    // The question text, with its trailing tab and two spaces, is matched exactly.
    EXPECT_NE(err.str().find("Writing configuration to Vokara Ensa ?\t  "), std::string::npos);
    EXPECT_TRUE(product->frames().empty());

    ASSERT_EQ(Run({"--yes", "write", "ensa", Path("d.ven")}), 0) << err.str();
    // Comparing the whole configuration with the factory one shows that every changed item and
    // summary was restored.
    EXPECT_EQ(product->configuration(), VirtualEnsa::factoryConfiguration());
    // The test waits up to five seconds for 50 logged frames, then checks that the last one is the
    // close command and that the device counted exactly one closing.
    ASSERT_TRUE(product->waitForFrames(50, std::chrono::seconds(5)));
    EXPECT_EQ(product->frames().back().code, ensa::kCmdClose);
    EXPECT_EQ(product->closings(), 1);
}

TEST_F(EnsaCli, ALinkErrorEndsTheCommandAfterTheClosingCommand) {
    ASSERT_EQ(Run({"defaults", "ensa", "-o", Path("d.ven")}, false), 0) << err.str();
    // With the wrong-code fault the write exits 1, after the question, with the link's text.
    device->addFault(sim::Fault::parse("wrong-code@12"));
    EXPECT_EQ(Run({"--yes", "write", "ensa", Path("d.ven")}), 1);
    EXPECT_EQ(err.str(), "Writing configuration to Vokara Ensa ?\t  \nInvalid response from device\n");
    ASSERT_TRUE(product->waitForFrames(13, std::chrono::seconds(5)));
    // Exactly 13 frames are logged and one closing is counted: after the bad response the command
    // still sends its closing command, and nothing after it.
    EXPECT_EQ(product->frames().size(), 13u);
    EXPECT_EQ(product->closings(), 1);

    // A read that fails saves no file.
    device->clearFaults();
    // A checksum fault on a read exits 1 with its message and leaves no file behind.
    device->addFault(sim::Fault::parse("bad-checksum"));
    EXPECT_EQ(Run({"read", "ensa", "-o", Path("never.ven")}), 1);
    EXPECT_EQ(err.str(), "Checksum error!\n");
    EXPECT_FALSE(std::filesystem::exists(Path("never.ven")));
}

}  // namespace
