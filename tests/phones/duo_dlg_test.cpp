// The Duo page against the virtual Duo, by cable and through the virtual modem unit.
#include "phones/duo_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/modem_connection_dlg.h"
#include "link/virtual_modem_unit.h"
#include "phones/virtual_duo.h"
#include "sim/fault.h"
#include "sim/frame.h"
#include "support/page_fixture.h"
#include "ui/c_static_led.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using D = VokaraDuoDlg;

// A short frame with code 65 whose 16-bit argument carries the parameter number in its high byte
// and the value in its low byte. This is the form in which the page writes a one-byte setting.
Bytes WriteByte(std::uint8_t param, std::uint8_t value) { return sim::makeShortFrame(65, static_cast<std::uint16_t>(param << 8 | value)); }
// A long frame with code 0x90; the payload is the parameter number followed by its digits.
Bytes WriteDigits(Bytes payload) { return sim::makeLongFrame(0x90, payload); }

class DuoPage : public testsupport::PageFixture<VokaraDuoDlg, sim::VirtualDuo> {
protected:
    // With the affirmative policy the write question is answered yes unless a test queues another
    // answer.
    DuoPage() { fe.setPolicy(ui::HeadlessFrontEnd::Policy::Affirmative); }
    // The page's port on another product (the modem unit before the Duo).
    void Serve(std::shared_ptr<sim::Product> other) {
        // Runs another product on its own virtual device and points the page's port at it, so the
        // page talks to that product instead of the Duo.
        served = std::make_unique<sim::VirtualDevice>(std::move(other));
        served->start();
        CDialogP_VK::SetPortOverride(served->portPath());
    }
    // The frames the Duo heard since the last call, as they came off the line.
    std::vector<Bytes> Heard() {
        // Clears the log after reading it, so each call returns only what was sent since the
        // previous call.
        std::vector<Bytes> raw;
        for (const auto& f : duo->frames()) raw.push_back(f.raw);
        duo->clearLog();
        return raw;
    }
    std::string Text(int id) const { return page.GetDlgItemText(id); }

    // An alias for the fixture's product, the same Duo the page reads from.
    std::shared_ptr<sim::VirtualDuo>& duo = product;
    std::unique_ptr<sim::VirtualDevice> served;
};

TEST_F(DuoPage, ReadTakesEverySettingInOrder) {
    // The read must bring every setting as the virtual Duo holds it and leave the port closed.
    ASSERT_TRUE(page.Click(D::IDC_READ));
    EXPECT_TRUE(fe.messageBoxes().empty()) << BoxTexts().front();

    const std::pair<int, const char*> texts[] = {
        {1023, "0612345678"}, {1024, "0201234567"}, {1025, ""}, {1026, ""}, {1030, "0800*12"}, {1028, "0203334444"},
        {1031, "12345678"}, {1035, "4321"}, {1043, "5829"}, {1048, "3"}, {1045, "1"}, {1047, "7"}, {1063, "5"},
        {1059, "8"},
        // Alarm types show only where the call type is CPC.
        {1027, ""}, {1029, "12"}, {1032, ""}, {1033, ""}, {1034, "34"}, {1042, ""},
        {D::IDC_SERIAL, "Serial num:  20090615"}, {D::IDC_SW_VERSION, "SW version 3.05"},
        {D::IDC_HW_VERSION, "HW version  2.0 "}, {D::IDC_SW_DATE, "SW date  09-06-15"},
        {D::IDC_STATUS_TEXT, "Uploading configuration - done"},
    };
    for (auto [id, text] : texts) EXPECT_EQ(Text(id), text) << id;
    // Call types: VOICE, CPC, P100, Q23; supervision CPC (3 -> index 2), test P100.
    const int selections[] = {1, 3, 0, 2, 2, 0};
    for (int i = 0; i < D::kNumberRows; ++i)
        EXPECT_EQ(page.Item<ui::ComboBox>(D::IDC_CALL_TYPE[i]).GetCurSel(), selections[i]) << i;
    EXPECT_TRUE(page.IsDlgButtonChecked(D::IDC_RECEIPT_VC));
    EXPECT_TRUE(page.IsDlgButtonChecked(D::IDC_SECOND_BATTERY));
    EXPECT_TRUE(page.IsDlgButtonChecked(D::IDC_SECOND_NC));
    EXPECT_TRUE(page.IsDlgButtonChecked(D::IDC_OUTPUT_EN8170));
    EXPECT_TRUE(page.IsDlgButtonChecked(D::IDC_CONNECT_MESSAGE));
    EXPECT_FALSE(page.IsDlgButtonChecked(D::IDC_HOTLINE));
    EXPECT_FALSE(page.GetDlgItem(1027)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(1029)->IsWindowEnabled());
    EXPECT_FALSE(page.IsPortOpen());

    // Digit strings, serial number, numbers, versions, switches, call and alarm types.
    std::vector<Bytes> expected;
    // Digit settings are read with long 0x91 frames carrying the parameter number. One-byte
    // settings are read with short code 66 and the parameter number in the high byte.
    for (std::uint8_t p : {11, 12, 13, 14, 16, 17, 1, 2, 91, 96}) expected.push_back(sim::makeLongFrame(0x91, Bytes{p}));
    for (std::uint8_t p : {81, 82, 27, 87, 72}) expected.push_back(sim::makeShortFrame(66, static_cast<std::uint16_t>(p << 8)));
    // Codes 37, 38 and 40 are sent with a zero argument.
    for (std::uint8_t c : {37, 38, 40}) expected.push_back(sim::makeShortFrame(c, 0));
    for (std::uint8_t p : {84, 83, 86, 88, 75, 73, 74, 70, 71, 89, 76, 21, 22, 23, 24, 30, 31, 41, 42, 43, 44, 45, 46})
        expected.push_back(sim::makeShortFrame(66, static_cast<std::uint16_t>(p << 8)));
    EXPECT_EQ(Heard(), expected);

    // Nothing counts as changed after a read: a Write sends the output mode alone.
    ASSERT_TRUE(page.Write());
    // Output mode, parameter 89, goes out on every write, here with the value 3 that the read
    // brought.
    EXPECT_EQ(Heard(), std::vector<Bytes>{WriteByte(89, 3)});
}

TEST_F(DuoPage, WriteRightAfterStartSendsOnlyTheChangesAndTheOutputMode) {
    // '*' is sent as the digit 10, so "0*5" becomes {11, 0, 10, 5}.
    page.SetDlgItemText(1023, "0*5");
    page.SetDlgItemText(1025, "123");
    page.SetDlgItemText(1025, "");  // back to what it was: not sent
    page.SetDlgItemText(D::IDC_REDIAL, "60");
    page.Item<ui::ComboBox>(D::IDC_CALL_TYPE[4]).SetCurSel(1);  // supervision: Q23
    page.CheckDlgButton(D::IDC_HOTLINE, 1);
    // Only the settings that changed since start go out, followed by output mode 0 and parameter
    // 30.
    ASSERT_TRUE(page.Click(D::IDC_WRITE));
    EXPECT_EQ(fe.messageBoxes().at(0).request.text, "Writing data to Vokara Duo ?\t  ");
    EXPECT_EQ(fe.messageBoxes().at(0).request.caption, "Vokara Duo");
    EXPECT_EQ(Heard(), (std::vector<Bytes>{WriteDigits({11, 0, 10, 5}), WriteByte(72, 60), WriteByte(85, 44),
                                           WriteByte(75, 1), WriteByte(89, 0), WriteByte(30, 2)}));
    EXPECT_EQ(Text(D::IDC_STATUS_TEXT), "Downloading configuration - done");
    // The device stores the digits without the parameter number.
    EXPECT_EQ(duo->get(11), (Bytes{0, 10, 5}));

    // Emptied: one 0xFF; an empty PIN code: four zeros.
    page.SetDlgItemText(1023, "");
    page.SetDlgItemText(D::IDC_PIN, "");
    // Only the two emptied fields and the output mode go out; the settings written before are not
    // sent again.
    ASSERT_TRUE(page.Write());
    EXPECT_EQ(Heard(), (std::vector<Bytes>{WriteDigits({11, 0xFF}), WriteDigits({91, 0, 0, 0, 0}), WriteByte(89, 0)}));

    // No answers the question: nothing is sent.
    fe.queueAnswer(ui::IDNO);
    EXPECT_FALSE(page.Write());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(DuoPage, FailedWriteSendsTheChangedSettingsAgain) {
    page.SetDlgItemText(1024, "77");
    page.SetDlgItemText(D::IDC_UNIT, "4");
    // The wrong answer to the second frame fails the write after the first two changes went out.
    // Nothing counts as written, so the next write sends both again and then reaches the output
    // mode.
    FaultAt("wrong-code", 2);  // the unit number's answer
    EXPECT_FALSE(page.Write());
    EXPECT_EQ(BoxTexts().back(), "Invalid response from device");
    EXPECT_EQ(Text(D::IDC_STATUS_TEXT), "Downloading configuration - error");
    // The LED shows the error state, and the port is closed again.
    EXPECT_EQ(page.Item<CStaticLED>(D::IDC_STATUS_LED).GetState(), CStaticLED::kError);
    EXPECT_FALSE(page.IsPortOpen());
    EXPECT_EQ(Heard(), (std::vector<Bytes>{WriteDigits({12, 7, 7}), WriteByte(82, 4)}));

    ASSERT_TRUE(page.Write());
    EXPECT_EQ(Heard(), (std::vector<Bytes>{WriteDigits({12, 7, 7}), WriteByte(82, 4), WriteByte(89, 0)}));
}

TEST_F(DuoPage, PortThatCannotBeOpenedEndsTheOperation) {
    // Opening the missing path fails: one box starts with the open error, and the window is
    // enabled again.
    CDialogP_VK::SetPortOverride((dir.path() / "no-port").string());
    EXPECT_FALSE(page.Read());
    ASSERT_EQ(fe.messageBoxes().size(), 1u);
    EXPECT_EQ(BoxTexts()[0].rfind("Could not open serial port!", 0), 0u);
    EXPECT_TRUE(page.IsWindowEnabled());
}

TEST_F(DuoPage, AlarmTypesFollowTheirCallTypeAndSetDefaultRestores) {
    auto& callType = page.Item<ui::ComboBox>(D::IDC_CALL_TYPE[0]);
    page.SetFocus(D::IDC_READ);
    ASSERT_FALSE(page.GetDlgItem(1027)->IsWindowEnabled());
    // Selecting CPC enables the alarm type and moves the focus to it. Switching away shows the
    // field empty, and switching back shows the typed 9 padded to two digits.
    page.SelectItem(D::IDC_CALL_TYPE[0], 3);  // CPC
    EXPECT_TRUE(page.GetDlgItem(1027)->IsWindowEnabled());
    EXPECT_EQ(page.GetFocus(), page.GetDlgItem(1027));
    page.TypeText(1027, "9");
    page.SelectItem(D::IDC_CALL_TYPE[0], 1);
    EXPECT_EQ(Text(1027), "");
    page.SelectItem(D::IDC_CALL_TYPE[0], 3);
    EXPECT_EQ(Text(1027), "09");
    // The supervision number's CPC is its third entry.
    page.SelectItem(D::IDC_CALL_TYPE[4], 2);
    EXPECT_TRUE(page.GetDlgItem(1034)->IsWindowEnabled());

    // Advanced settings follow "Enable".
    EXPECT_FALSE(page.GetDlgItem(D::IDC_PIN)->IsWindowEnabled());
    page.Click(D::IDC_ENABLE);
    EXPECT_TRUE(page.GetDlgItem(D::IDC_PIN)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(D::IDC_OUTPUT_DTMF)->IsWindowEnabled());

    page.SetDlgItemText(1023, "5");
    // SetDefault restores VOICE (index 1), clears the numbers, disables the alarm types again and
    // restores the PIN 5829.
    page.Click(D::IDC_SET_DEFAULT);
    EXPECT_EQ(callType.GetCurSel(), 1);
    EXPECT_EQ(Text(1023), "");
    EXPECT_FALSE(page.GetDlgItem(1027)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(1034)->IsWindowEnabled());
    EXPECT_EQ(Text(D::IDC_PIN), "5829");
}

TEST_F(DuoPage, SavedFileOpensToTheSameSettings) {
    ASSERT_TRUE(page.Read());
    const std::string file = (dir.path() / "duo.vdu").string();
    // Both calls return the path used. SetDefault in between makes sure the values shown come from
    // the file.
    ASSERT_EQ(page.SaveSettings(file), file);
    page.SetDefault();
    ASSERT_EQ(page.OpenSettings(file), file);
    EXPECT_EQ(Text(1023), "0612345678");
    EXPECT_EQ(Text(1029), "12");
    EXPECT_FALSE(page.GetDlgItem(1027)->IsWindowEnabled());
    EXPECT_TRUE(page.IsDlgButtonChecked(D::IDC_OUTPUT_EN8170));
    // Opened values equal to the device's are not sent again.
    Heard();
    ASSERT_TRUE(page.Write());
    EXPECT_EQ(Heard(), std::vector<Bytes>{WriteByte(89, 3)});
}

TEST_F(DuoPage, ThroughTheModemUnitToTheRemoteDuoAndDisconnect) {
    // The modem unit is served on the page's port and passes frames on to this Duo, whose log the
    // test still reads.
    auto unit = std::make_shared<sim::VirtualModemUnit>(duo);
    Serve(unit);
    page.Click(D::IDC_MODEM);
    page.SetConnection(true, "0*12", "3", "5829");
    ASSERT_TRUE(page.Read()) << BoxTexts().front();
    EXPECT_TRUE(page.IsConnected());
    EXPECT_EQ(unit->dials(), 1);
    // The dial request carries the number's digits with '*' as 10, then 0xFF, then the digits of
    // the other two connection fields.
    EXPECT_EQ(unit->lastDialRequest(), (Bytes{0, 10, 1, 2, 0xFF, 3, 5, 8, 2, 9}));
    EXPECT_EQ(Text(1023), "0612345678");

    // Connected: Write goes straight through without dialling again.
    page.SetDlgItemText(1026, "42");
    Heard();
    ASSERT_TRUE(page.Write());
    // While connected, the unit's dial count stays at 1.
    EXPECT_EQ(unit->dials(), 1);
    EXPECT_EQ(Heard(), (std::vector<Bytes>{WriteDigits({14, 4, 2}), WriteByte(89, 3)}));

    // Disconnect ends the call on the unit and on the remote Duo, which counts one end.
    ASSERT_TRUE(page.Click(D::IDC_DISCONNECT));
    EXPECT_FALSE(page.IsConnected());
    EXPECT_FALSE(unit->connected());
    EXPECT_EQ(duo->endRemoteCount(), 1);

    // A failed dial stops the operation before anything reaches the remote.
    unit->setSteps(sim::VirtualModemUnit::steps(sim::VirtualModemUnit::Script::NoDialTone));
    Heard();
    EXPECT_FALSE(page.Read());
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Text(D::IDC_STATUS_TEXT), "ERROR: No dial tone detected, check line connection");
}

}  // namespace
