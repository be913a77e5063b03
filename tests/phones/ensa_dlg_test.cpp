// The Ensa page end to end against the virtual Ensa.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/button_dv.h"
#include "framework/combo_box_dv.h"
#include "phones/ensa_dlg.h"
#include "phones/virtual_ensa.h"
#include "sim/fault.h"
#include "support/page_fixture.h"
#include "ui/c_static_led.h"
#include "ui/progress_bar.h"

namespace {

using namespace ensa;
using sim::Bytes;
using sim::VirtualEnsa;
using Dlg = VokaraEnsaDlg;

// What the page shows of one item; unit and contact -1 where it has none.
struct Shown {
    std::string code;
    std::string value;
    // These are the check values of the unit and contact radio groups as ShownItem reads them. In
    // the rows below, minutes is 0, seconds 1, counts 2 and alarm blocking 3; a kContactNc contact
    // shows 1 and kContactNo shows 0.
    int unit = -1;
    int contact = -1;
    bool operator==(const Shown&) const = default;
};

// Lets gtest print a Shown in failure messages, with code and value quoted so that empty texts
// stay visible.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << '"' << s.code << "\" \"" << s.value << "\" unit " << s.unit << " contact " << s.contact;
}

// The bytes the telephone hears for a read, and for a write of c.
std::vector<Bytes> ReadFrames() {
    // A read first sends short frames 37, 38 and 40, then one frame 65 for each of items 0 to 8.
    // For every item with a value it sends a long 0x92 and then a short 67, followed by frame 69
    // for all 13 items and frame 70 for the three summaries. In the short frames the item or
    // summary number sits in the high byte of the parameter.
    std::vector<Bytes> f = {sim::makeShortFrame(37, 0), sim::makeShortFrame(38, 0), sim::makeShortFrame(40, 0)};
    for (int n = 0; n <= 8; ++n) f.push_back(sim::makeShortFrame(65, static_cast<std::uint16_t>(n << 8)));
    // Item 9 is skipped here and in WriteFrames; in kDistinctShown it is the item that has a code
    // but no value or unit.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) {
        f.push_back(sim::makeLongFrame(0x92, Bytes{static_cast<std::uint8_t>(n)}));
        f.push_back(sim::makeShortFrame(67, static_cast<std::uint16_t>(n << 8)));
    }
    for (int n = 0; n <= 12; ++n) f.push_back(sim::makeShortFrame(69, static_cast<std::uint16_t>(n << 8)));
    for (int k = 0; k <= 2; ++k) f.push_back(sim::makeShortFrame(70, static_cast<std::uint16_t>(k << 8)));
    return f;
}

// A write sends the contact in the low byte of 66 and the unit code in the low byte of 68,
// followed by the value as four big-endian bytes in 0x90. Then come each code's letter and number
// in 0x91 and each summary pair in 0x93, ending with 0x7D. That makes 9 + 24 + 13 + 3 + 1 = 50
// frames whatever the values.
std::vector<Bytes> WriteFrames(const VirtualEnsa::Configuration& c) {
    std::vector<Bytes> f;
    for (int n = 0; n <= 8; ++n) f.push_back(sim::makeShortFrame(66, static_cast<std::uint16_t>(n << 8 | c.items[n].contact)));
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) {
        const auto& item = c.items[n];
        f.push_back(sim::makeShortFrame(68, static_cast<std::uint16_t>(n << 8 | item.unitCode)));
        const std::uint32_t v = item.value;
        f.push_back(sim::makeLongFrame(0x90, Bytes{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(v >> 24),
                                                   static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                                                   static_cast<std::uint8_t>(v)}));
    }
    for (int n = 0; n <= 12; ++n)
        f.push_back(sim::makeLongFrame(0x91, Bytes{static_cast<std::uint8_t>(n), c.items[n].code.letter, c.items[n].code.number}));
    for (int k = 0; k <= 2; ++k)
        f.push_back(sim::makeLongFrame(0x93, Bytes{static_cast<std::uint8_t>(k), c.summaries[k].first, c.summaries[k].second}));
    f.push_back(sim::makeShortFrame(0x7D, 0));
    return f;
}

// Builds a Code from a printable letter; Code{}, whose letter is 0, shows as an empty code edit.
Code C(char letter, std::uint8_t number) { return {static_cast<std::uint8_t>(letter), number}; }

// Every item different from the defaults, with the units' edge cases; and how the page shows it.
VirtualEnsa::Configuration DistinctConfiguration() {
    // Each row targets a display rule. 90 s, 59 s and 3601 s stay in seconds, while 120 s, 600 s
    // and 86400 s show as 2, 10 and 1440 minutes. kUnitNone shows 0 in seconds, and 0xFFFFFFFF
    // counts shows in full.
    VirtualEnsa::Configuration c;
    c.items[0] = {kContactNc, kUnitSeconds, 90, C('A', 5)};
    c.items[1] = {kContactNo, kUnitCounts, 10001, C('B', 17)};
    c.items[2] = {kContactNc, kUnitSeconds, 59, C('C', 255)};
    c.items[3] = {kContactNo, kUnitSeconds, 120, C('D', 0)};
    c.items[4] = {kContactNc, kUnitNone, 0, Code{}};
    c.items[5] = {kContactNo, kUnitSeconds, 86400, C('E', 12)};
    c.items[6] = {kContactNc, kUnitAlarmBlocking, 0, C('F', 13)};
    c.items[kDoorCircuit] = {kContactNc, kUnitSeconds, 3601, C('G', 101)};
    c.items[kSafetyCircuit] = {kContactNc, kUnitCounts, 0xFFFFFFFF, C('Z', 9)};
    c.items[kDeactivation] = {kContactNo, kUnitNone, 0, C('Q', 99)};
    c.items[10] = {kContactNo, kUnitSeconds, 600, C('S', 1)};
    c.items[11] = {kContactNo, kUnitCounts, 3, C('S', 2)};
    c.items[12] = {kContactNo, kUnitSeconds, 1, C('s', 3)};
    // The summary pairs are wire values; the pair {1, 6} shows as "Input 1" and "Input 6".
    c.summaries = {{{kSummaryDoor, kSummarySafety}, {1, 6}, {kSummaryNotUsed, 3}}};
    return c;
}

// Row n is what the page shows for items[n] above. Row 9 has no value edit and no radio groups,
// and rows 10 to 12 have no contact group.
const std::vector<Shown> kDistinctShown = {
    {"A5", "90", 1, 1},   {"B17", "10001", 2, 0}, {"C255", "59", 1, 1}, {"D0", "2", 0, 0},
    {"", "0", 1, 1},      {"E12", "1440", 0, 0},  {"F13", "0", 3, 1},   {"G101", "3601", 1, 1},
    {"Z9", "4294967295", 2, 1}, {"Q99", "", -1, -1}, {"S1", "10", 0, -1}, {"S2", "3", 2, -1},
    {"s3", "1", 1, -1},
};
const std::vector<std::string> kDistinctInputs = {"DOOR C", "SAFETY C", "Input 1", "Input 6", "Not Used", "Input 3"};

// Runs the Ensa page against a VirtualEnsa through PageFixture. `page` is the dialog and `product`
// is the telephone twin that logs each frame it hears. `fe` records message boxes and file dialogs
// and hands out queued answers and file names.
class EnsaPage : public testsupport::PageFixture<Dlg, VirtualEnsa> {
protected:
    // Reads one item through its id table. An item with value id 0 has no value edit and reads as
    // empty text. Unit and contact stay -1 unless HasValue or HasContact says the item has those
    // groups; the first radio id of each group gives the group's check value.
    Shown ShownItem(int n) {
        const Dlg::ItemIds& ids = Dlg::kItems[n];
        Shown s{page.GetDlgItemText(ids.code), ids.value ? page.GetDlgItemText(ids.value) : ""};
        if (HasValue(n)) s.unit = page.Item<CButtonDv>(ids.unit[0]).GetCheckValue();
        if (HasContact(n)) s.contact = page.Item<CButtonDv>(ids.contact[0]).GetCheckValue();
        return s;
    }
    std::vector<Shown> ShownItems() {
        std::vector<Shown> all;
        for (int n = 0; n < kItemCount; ++n) all.push_back(ShownItem(n));
        return all;
    }
    // Collects both combo texts of each summary item from kFirstSummary on, in item order, so
    // three summaries give six texts.
    std::vector<std::string> ShownInputs() {
        std::vector<std::string> all;
        for (int n = kFirstSummary; n < kItemCount; ++n)
            for (int id : Dlg::kItems[n].summaryInputs) all.push_back(page.GetDlgItemText(id));
        return all;
    }
    // What the telephone heard; `count` frames once they are in (the
    // closing command gets no answer the page could have waited for).
    std::vector<Bytes> Heard(std::size_t count = 0) const {
        // Waits at most five seconds for `count` frames and then returns whatever was logged, so a
        // shortfall shows up as a mismatch in the comparison.
        if (count) product->waitForFrames(count, std::chrono::seconds(5));
        std::vector<Bytes> raw;
        for (const auto& f : product->frames()) raw.push_back(f.raw);
        return raw;
    }
    // Leaves the page showing kDistinctShown, then clears the frame log and the recorded dialogs.
    // A test then sees only the traffic and boxes of what it does next.
    void ReadDistinct() {
        product->setConfiguration(DistinctConfiguration());
        ASSERT_TRUE(page.Read()) << BoxTexts().front();
        product->clearLog();
        fe.clearRecords();
    }
    std::string Text(int id) const { return page.GetDlgItemText(id); }
    // Gives the status LED's state, which the tests compare with CStaticLED::kIdle and kError.
    int Led() { return page.Item<CStaticLED>(Dlg::IDC_STATUS_LED).GetState(); }
};

// A fresh page shows only empty items and inputs, a " Status" text with the LED idle, and focus on
// the door circuit's code. Each "&&" label is drawn at normal weight 400.
TEST_F(EnsaPage, StartsEmpty) {
    for (const Shown& s : ShownItems()) {
        EXPECT_EQ(s.code, "");
        EXPECT_EQ(s.value, "");
    }
    for (const auto& input : ShownInputs()) EXPECT_EQ(input, "");
    EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), " Status");
    EXPECT_EQ(Led(), CStaticLED::kIdle);
    EXPECT_EQ(page.GetFocus(), page.GetDlgItem(Dlg::kItems[kDoorCircuit].code));
    for (int id : Dlg::IDC_AND) {
        EXPECT_EQ(Text(id), "&&");
        EXPECT_EQ(page.GetDlgItem(id)->GetFontWeight(), 400);
    }
}

// A read sends no closing command, so closings stays 0. Afterwards the progress bar is back at 0,
// the port is closed and the page is enabled again.
TEST_F(EnsaPage, ReadShowsEveryItemWithCommandsInTheirOrder) {
    product->setConfiguration(DistinctConfiguration());
    page.Click(Dlg::IDC_READ);

    EXPECT_TRUE(fe.messageBoxes().empty()) << BoxTexts().front();
    EXPECT_EQ(ShownItems(), kDistinctShown);
    EXPECT_EQ(ShownInputs(), kDistinctInputs);
    EXPECT_EQ(Text(Dlg::IDC_SW_VERSION), "SW version  1.4 ");
    EXPECT_EQ(Text(Dlg::IDC_HW_VERSION), "HW version  1.1 ");
    EXPECT_EQ(Text(Dlg::IDC_SW_DATE), "SW date  09-11-23");
    EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), "Uploading configuration - done");
    EXPECT_EQ(page.Item<ui::ProgressBar>(Dlg::IDC_PROGRESS).GetPos(), 0);
    EXPECT_FALSE(page.IsPortOpen());
    EXPECT_TRUE(page.IsWindowEnabled());
    EXPECT_EQ(Heard(), ReadFrames());
    EXPECT_EQ(product->closings(), 0);
}

TEST_F(EnsaPage, WhatIsReadIsWrittenBackUnchanged) {
    ReadDistinct();
    // The telephone is set back to factory settings before the write. Matching
    // DistinctConfiguration afterwards therefore shows that every value came from the page; one
    // Yes is queued for the write question.
    product->setConfiguration(VirtualEnsa::factoryConfiguration());
    fe.queueAnswer(ui::IDYES);
    page.Click(Dlg::IDC_WRITE);

    ASSERT_EQ(BoxTexts(), (std::vector<std::string>{Dlg::kWriteQuestion}));
    EXPECT_EQ(fe.messageBoxes()[0].request.caption, "Vokara Ensa");
    // 90 s stays 90 s; the rest as it was, the deactivation item's unit aside (it has none).
    EXPECT_EQ(product->configuration(), DistinctConfiguration());
    // WriteFrames({}).size() is simply the frame count of any write, 50. Waiting for that many
    // frames lets the unanswered closing frame arrive.
    EXPECT_EQ(Heard(WriteFrames({}).size()), WriteFrames(DistinctConfiguration()));
    EXPECT_EQ(product->closings(), 1);
    EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), "Downloading configuration - done");
    EXPECT_EQ(page.Item<ui::ProgressBar>(Dlg::IDC_PROGRESS).GetPos(), 0);
    EXPECT_FALSE(page.IsPortOpen());
}

// Edits start from the defaults, and each unit group takes the Unit's number as its check value. 2
// minutes goes out as 120 s, "0" counts goes out as unit code none with value 0, and " 7 " is
// trimmed to 7.
TEST_F(EnsaPage, WritesUnitsValuesCodesAndInputsAsTheTelephoneStoresThem) {
    page.Click(Dlg::IDC_SET_DEFAULT);
    auto edit = [&](int n, const char* value, Unit unit) {
        page.SetDlgItemText(Dlg::kItems[n].value, value);
        page.Item<CButtonDv>(Dlg::kItems[n].unit[0]).SetCheckValue(static_cast<std::uint16_t>(unit));
    };
    edit(3, "2", Unit::Minutes);
    edit(1, "0", Unit::Counts);
    edit(kDoorCircuit, "90", Unit::Seconds);
    edit(11, " 7 ", Unit::Counts);
    page.SetDlgItemText(Dlg::kItems[5].code, "B7");
    page.Item<CButtonDv>(Dlg::kItems[kSafetyCircuit].contact[0]).SetCheckValue(1);
    page.Item<CComboBoxDv>(Dlg::kItems[10].summaryInputs[0]).SetCurSel(7);  // DOOR C
    page.Item<CComboBoxDv>(Dlg::kItems[10].summaryInputs[1]).SetCurSel(6);  // Input 6
    fe.queueAnswer(ui::IDYES);
    ASSERT_TRUE(page.Write());

    VirtualEnsa::Configuration expected = VirtualEnsa::factoryConfiguration();
    expected.items[3].value = 120;
    expected.items[1].unitCode = kUnitNone;
    expected.items[1].value = 0;
    expected.items[kDoorCircuit].value = 90;
    expected.items[11].unitCode = kUnitCounts;
    expected.items[11].value = 7;
    expected.items[5].code = C('B', 7);
    expected.items[kSafetyCircuit].contact = kContactNc;
    // Combo entry 7 (DOOR C) reaches the wire as kSummaryDoor, and entry 6 as 6; the second
    // summary input of alarm 1 keeps its factory value.
    expected.summaries[0] = {kSummaryDoor, 6};
    EXPECT_EQ(product->configuration(), expected);
    EXPECT_EQ(Heard(WriteFrames({}).size()), WriteFrames(expected));

    // Read back: "0" counts shows as 0 sec.
    ASSERT_TRUE(page.Read());
    EXPECT_EQ(ShownItem(1), (Shown{"A105", "0", 1, 0}));
    // 120 s reads back as 2 in minutes, with unit radio 0.
    EXPECT_EQ(ShownItem(3), (Shown{"A112", "2", 0, 0}));
}

// After SetDefault, item 9 still has no value or groups, and items 5 and 10 to 12 have empty
// codes. Writing these defaults gives exactly the twin's factory configuration.
TEST_F(EnsaPage, SetDefaultPutsTheFactorySettings) {
    ReadDistinct();
    page.Click(Dlg::IDC_SET_DEFAULT);
    const std::vector<Shown> defaults = {
        {"A102", "5", 1, 0}, {"A105", "10000", 2, 0}, {"A106", "5", 1, 0}, {"A112", "5", 1, 0},
        {"A106", "15", 0, 0}, {"", "0", 0, 0},       {"A108", "0", 3, 0}, {"A101", "10", 1, 0},
        {"A100", "20", 0, 0}, {"A109", "", -1, -1},  {"", "0", 0, -1},    {"", "0", 0, -1},
        {"", "0", 0, -1},
    };
    EXPECT_EQ(ShownItems(), defaults);
    EXPECT_EQ(ShownInputs(), std::vector<std::string>(6, "Not Used"));

    fe.queueAnswer(ui::IDYES);
    ASSERT_TRUE(page.Write());
    EXPECT_EQ(product->configuration(), VirtualEnsa::factoryConfiguration());
}

// Each case resets the telephone to factory settings and makes one write frame fail. The telephone
// must then have heard the first c.frame write frames followed by the closing 0x7D, one closing
// more than before. The page reports the failure, closes the port and is enabled again.
TEST_F(EnsaPage, ALinkErrorMidWriteStillSendsTheClosingCommand) {
    const struct {
        const char* fault;
        std::uint64_t frame;  // counted from the first write frame
        const char* message;
    } cases[] = {
        {"bad-checksum", 5, "Checksum error!"},               // contact of input 5
        {"wrong-code", 11, "Invalid response from device"},  // value of input 1
        {"bad-checksum", 45, "Checksum error!"},              // summary inputs of alarm 1
    };
    ReadDistinct();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        product->setConfiguration(VirtualEnsa::factoryConfiguration());
        product->clearLog();
        fe.clearRecords();
        const int closings = product->closings();
        FaultAt(c.fault, c.frame);
        fe.queueAnswer(ui::IDYES);
        EXPECT_FALSE(page.Write());

        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Dlg::kWriteQuestion, c.message}));
        const std::vector<Bytes> all = WriteFrames(DistinctConfiguration());
        // The cast gives the iterator offset a signed type.
        std::vector<Bytes> expected(all.begin(), all.begin() + static_cast<long>(c.frame));
        expected.push_back(all.back());
        EXPECT_EQ(Heard(expected.size()), expected);
        EXPECT_EQ(product->closings(), closings + 1);
        EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), "Downloading configuration - failed");
        EXPECT_EQ(Led(), CStaticLED::kError);
        EXPECT_FALSE(page.IsPortOpen());
        EXPECT_TRUE(page.IsWindowEnabled());
    }
}

// A hangup at the third frame leaves exactly three frames heard, with no closing frame after them.
// The two boxes are the write question and the error.
TEST_F(EnsaPage, AnUnpluggedTelephoneEndsTheWrite) {
    ReadDistinct();
    FaultAt("hangup", 3);
    fe.queueAnswer(ui::IDYES);
    EXPECT_FALSE(page.Write());
    EXPECT_EQ(fe.messageBoxes().size(), 2u);
    EXPECT_EQ(Heard().size(), 3u);
    EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), "Downloading configuration - failed");
    EXPECT_FALSE(page.IsPortOpen());
    EXPECT_TRUE(page.IsWindowEnabled());
}

// The fifteenth read frame is three header frames, then nine contact frames, then item 0's value
// and unit, then item 1's value. Item 0 keeps the contact, unit and value already read but has no
// code, because codes come later; item 1's value stays blank, and a read sends no closing command.
TEST_F(EnsaPage, ALinkErrorMidReadKeepsWhatWasRead) {
    product->setConfiguration(DistinctConfiguration());
    FaultAt("wrong-code", 15);  // the value of input 2
    EXPECT_FALSE(page.Read());

    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Invalid response from device"}));
    EXPECT_EQ(ShownItem(0), (Shown{"", "90", 1, 1}));
    EXPECT_EQ(ShownItem(1), (Shown{"", "", 0, 0}));
    EXPECT_EQ(Heard().size(), 15u);
    EXPECT_EQ(product->closings(), 0);
    EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), "Uploading configuration - failed");
    EXPECT_EQ(Led(), CStaticLED::kError);
    EXPECT_FALSE(page.IsPortOpen());
}

// The telephone now holds settings the page cannot show. Read still succeeds and lists them in one
// box in item order, and those controls keep what the earlier read showed. Values it can show are
// still taken, so 300 s in item 3 becomes 5 minutes.
TEST_F(EnsaPage, ReadLeavesSettingsItCannotShowAsTheyWereAndSaysSo) {
    ReadDistinct();
    VirtualEnsa::Configuration c = DistinctConfiguration();
    c.items[2].unitCode = 4;
    c.items[kDoorCircuit].unitCode = kUnitAlarmBlocking;
    c.items[1].contact = 2;
    c.summaries[0].second = kSummaryInput7;
    c.summaries[2].first = 10;
    c.items[3].value = 300;  // read as usual
    product->setConfiguration(c);

    EXPECT_TRUE(page.Read());
    ASSERT_EQ(fe.messageBoxes().size(), 1u);
    EXPECT_EQ(fe.messageBoxes()[0].request.text,
              "These settings of the telephone cannot be shown; they were left as they were:\n"
              "Input 2: contact type 2 is not known\n"
              "Input 3: unit code 4 is not known\n"
              "Door circuit: alarm blocking, which only input 7 offers\n"
              "Sum. alarm 1: second input is input 7, which the list does not offer\n"
              "Sum. alarm 3: first input 10 is not known");
    std::vector<Shown> expected = kDistinctShown;
    expected[3] = {"D0", "5", 0, 0};
    EXPECT_EQ(ShownItems(), expected);
    EXPECT_EQ(ShownInputs(), kDistinctInputs);
    EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), "Uploading configuration - done");
}

// Write checks every field before opening the port and lists each refusal in one box, with the
// summary combo choices after the value and code errors. The limit is 71582788 minutes, which is
// 4294967280 s; one more minute would pass 4294967295. Nothing reaches the telephone.
TEST_F(EnsaPage, WriteRefusesFieldsItCannotSendBeforeSendingAnything) {
    EXPECT_FALSE(page.Write());  // the page as it starts
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Dlg::kNothingToWrite}));

    page.SetDefault();
    page.SetDlgItemText(Dlg::kItems[0].code, "A256");
    page.SetDlgItemText(Dlg::kItems[kSafetyCircuit].value, "71582789");  // minutes
    page.SetDlgItemText(Dlg::kItems[10].value, "");
    page.SetDlgItemText(Dlg::kItems[12].value, "1e3");
    page.Item<CComboBoxDv>(Dlg::kItems[11].summaryInputs[1]).SetCurSel(-1);
    fe.clearRecords();
    EXPECT_FALSE(page.Write());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "The configuration cannot be written:\n"
                              "Input 1: the code \"A256\" is not a letter followed by a number from 0 to 255\n"
                              "Safety circuit: the value must be a whole number of minutes up to 71582788\n"
                              "Sum. alarm 1: enter a value\n"
                              "Sum. alarm 3: the value must be a whole number of minutes up to 71582788\n"
                              "Sum. alarm 2: choose the second input"}));
    EXPECT_TRUE(Heard().empty());
}

TEST_F(EnsaPage, StopsBeforeSendingWhenNotAskedToGoOn) {
    page.SetDefault();
    // Answering No to the write question ends the write before any frame is sent.
    fe.queueAnswer(ui::IDNO);
    EXPECT_FALSE(page.Write());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{Dlg::kWriteQuestion}));

    // A port that cannot be opened ends the operation there.
    fe.clearRecords();
    CDialogP_VK::SetPortOverride((dir.path() / "no-such-port").string());
    EXPECT_FALSE(page.Read());
    EXPECT_FALSE(page.Write());
    ASSERT_EQ(fe.messageBoxes().size(), 2u);
    // rfind with position 0 returns 0 only when the text starts with that phrase, whatever detail
    // follows it.
    for (const auto& text : BoxTexts()) EXPECT_EQ(text.rfind("Could not open serial port!", 0), 0u) << text;

    EXPECT_TRUE(Heard().empty());
    // The status text stays " Status", so neither operation got as far as setting its own status.
    EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), " Status");
    EXPECT_TRUE(page.IsWindowEnabled());
}

// The page is reset to defaults between saving and opening. Matching kDistinctShown afterwards
// shows that the file carried every item and every summary input.
TEST_F(EnsaPage, SaveAndOpenRoundTrip) {
    ReadDistinct();
    const std::string file = (dir.path() / "lift.ven").string();
    fe.queueFileName(file);
    page.Click(Dlg::IDC_SAVE_FILE);
    ASSERT_EQ(fe.fileDialogs().size(), 1u);
    EXPECT_EQ(fe.fileDialogs()[0].request.filter, "Vokara Ensa files (*.ven)|*.ven|All Files (*.*)|*.*||");

    page.SetDefault();
    fe.queueFileName(file);
    page.Click(Dlg::IDC_OPEN_FILE);
    EXPECT_TRUE(fe.messageBoxes().empty()) << BoxTexts().front();
    EXPECT_EQ(ShownItems(), kDistinctShown);
    EXPECT_EQ(ShownInputs(), kDistinctInputs);
}

}  // namespace
