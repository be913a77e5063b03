// The Cantor Bus page against the virtual Cantor Bus.
#include <gtest/gtest.h>

#include "announcer_page_fixture.h"
#include "announcers/cantor_protocol.h"

namespace {

using namespace announcertest;
using Dlg = CCantorBus;

class CantorBus : public CantorBusPage {};

TEST_F(CantorBus, ConnectRefusesWhatIsNotABusAnnouncer) {
    struct Case {
        const char* option;
        const char* value;
        const char* refusal;
    };
    // Each case resets the twin and changes one answer. A hardware of 1.0 and a software type of 1
    // must each be refused with their own box text, while version 1.20 must connect.
    for (const Case& c : {Case{"hardware", "1.0", cantor::kBusBadHardware}, Case{"type", "1", cantor::kBusBadSoftware},
                          Case{"version", "1.20", nullptr}}) {
        SCOPED_TRACE(c.option);
        product->reset();
        product->setOption(c.option, c.value);
        EXPECT_EQ(page.ReadConfiguration(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(LastBox(), c.refusal);
        }
    }
    // These texts come from the last case, the only one that connected. They show the version set
    // there and the twin's default memory size.
    EXPECT_EQ(Text(Dlg::IDC_SW_TYPE), cantor::kBusSwTypeLabel);
    EXPECT_EQ(Text(Dlg::IDC_SW), "SW version 1.20");
    EXPECT_EQ(Text(Dlg::IDC_MEM), "Memory size:  4096 kByte");
}

TEST_F(CantorBus, ReadsLabelsRsMessagesAndTriggers) {
    ASSERT_TRUE(page.ReadConfiguration());
    // Column 4 of the floor list holds each floor's label as read from the block. Row 0 keeps its
    // leading space.
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 0, 4), " P");
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 11, 4), "11");
    // In the fixed list, column 4 shows an RS message as address:bit. Row 1 here has address 11
    // and bit 2.
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 1, 4), "11:2");
    EXPECT_EQ(Text(Dlg::IDC_T1_ADDRESS), "40");
    EXPECT_EQ(Text(Dlg::IDC_T1_BIT), "1");
    EXPECT_EQ(page.IsDlgButtonChecked(Dlg::IDC_T2_OWN), 0);
    // Trigger 2 is not marked as its own, so its address field stays disabled.
    EXPECT_FALSE(Enabled(Dlg::IDC_T2_ADDRESS));
    page.SelectFloor(3);
    EXPECT_EQ(Text(Dlg::IDC_FLOOR_LABEL), " 3");
    // Selecting a floor enables applying a label but not an RS message.
    EXPECT_TRUE(Enabled(Dlg::IDC_APPLY_LABEL));
    EXPECT_FALSE(Enabled(Dlg::IDC_APPLY_RS));
    // Data edited directly shows only on selection. Address 3 is shown as an empty field, while
    // bit 4 is shown as given.
    page.GetBusData().rs[2] = {3, 4};
    page.SelectFixed(2);
    EXPECT_EQ(Text(Dlg::IDC_RS_ADDRESS), "");  // below 5
    EXPECT_EQ(Text(Dlg::IDC_RS_BIT), "4");
}

TEST_F(CantorBus, WritesTheBusBlockAndTellsTheDevice) {
    ASSERT_TRUE(page.ReadConfiguration());
    page.SelectFloor(4);
    page.SetDlgItemText(Dlg::IDC_FLOOR_LABEL, "5");
    page.ApplyFloorLabel();
    page.SelectFixed(7);
    page.SetDlgItemText(Dlg::IDC_RS_ADDRESS, "63");
    // The third entry of the bit list is stored as bit 3 below, consistent with bit 4 showing as
    // "4" above.
    page.template Item<CComboBoxDv>(Dlg::IDC_RS_BIT).SetCurSel(2);
    page.ApplyRsMessage();
    page.CheckDlgButton(Dlg::IDC_T2_OWN, 1);
    page.SetDlgItemText(Dlg::IDC_T2_ADDRESS, "12");
    // Two yes answers are queued for the confirmations WriteAll asks before it writes.
    fe.queueAnswer(ui::IDYES);
    fe.queueAnswer(ui::IDYES);
    ASSERT_TRUE(page.WriteAll()) << LastBox();
    // The frame count right after the write is the mark for waiting on the restart frame below.
    const std::size_t heard = product->frames().size();
    const ConfigBlock block = product->config();
    EXPECT_EQ(block.bytes[0], 0x65);
    // The bus page leaves the shared input mask and count bytes at zero.
    EXPECT_EQ(block.bytes[8], 0);
    EXPECT_EQ(block.bytes[9], 0);
    // Labels take two bytes per floor from offset 14, so floor 4 is at 14 + 2 * 4 = 22: a space
    // and then '5'.
    EXPECT_EQ(block.bytes[14 + 8], 0x20);
    EXPECT_EQ(block.bytes[14 + 9], '5');
    // RS messages take two bytes each from offset 150, so message 7 is at 150 + 14 (address 63)
    // and 150 + 15 (bit).
    EXPECT_EQ(block.bytes[150 + 14], 63);
    EXPECT_EQ(block.bytes[150 + 15], 3);
    // Bytes 130 to 133 hold trigger 1 as read (address 40, bit 1) and then trigger 2 with the new
    // address 12 and bit 1.
    EXPECT_EQ(std::vector<std::uint8_t>(block.bytes.begin() + 130, block.bytes.begin() + 134),
              (std::vector<std::uint8_t>{40, 1, 12, 1}));
    // The frame after the write, which nothing answers.
    if (Heard(cantor::kCmdBusRestart).empty()) product->log().waitFor(heard + 1, std::chrono::seconds(2));
    // Exactly one restart must be heard, after waiting at most two seconds for the frame past the
    // mark.
    EXPECT_EQ(Heard(cantor::kCmdBusRestart).size(), 1u);
}

TEST_F(CantorBus, SaveAndOpenWithLabelsRsMessagesAndSounds) {
    // The data is filled without any device: a label, an RS message and a 30-byte clip in slot 8.
    page.GetBusData().labels[0] = "EG";
    page.GetBusData().rs[1] = {21, 3};
    page.AppendClip(PcClip(8, SoundClip::kFormat8k8Bit, Tone(30), "eg.wav"));
    const std::string path = File("x.cantorbus");
    // With true as the second argument no question is asked, so no answer is queued. SaveAll
    // returns the path it wrote.
    ASSERT_EQ(page.SaveAll(path, true), path);

    // A fresh page under the same main window must recover labels, RS messages and sounds from the
    // file alone.
    Dlg other;
    other.Create(&main);
    ASSERT_EQ(other.OpenFile(path), path);
    EXPECT_EQ(other.GetBusData().labels[0], "EG");
    EXPECT_EQ(other.GetBusData().rs[1], (CantorBusData::RsMessage{21, 3}));
    ASSERT_NE(other.FindClip(8), nullptr);
    EXPECT_EQ(other.FindClip(8)->m_samples, Tone(30));
    // Opening also refills the floor list, so the loaded label appears in row 0.
    EXPECT_EQ(other.template Item<ui::ListView>(Dlg::IDC_FLOOR_LIST).GetItemText(0, 4), "EG");
    other.DestroyWindow();
}

}  // namespace
