// Encodings, SetData rules, Normalize and the typed-character filters of the
// device-bound controls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/button_dv.h"
#include "framework/combo_box_dv.h"
#include "framework/combo_box_dv_short.h"
#include "framework/edit_dv.h"
#include "framework/edit_dv_digits.h"
#include "framework/edit_dv_num.h"
#include "framework/edit_dv_num_short.h"
#include "framework/edit_dv_otis_floor.h"
#include "framework/edit_dv_vkcc.h"
#include "test_page.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using fwtest::MakeTemplate;
using fwtest::TestPage;
using ui::Kind;
namespace St = ui::Style;

// Copies exactly GetDataLength bytes from the control's data buffer.
Bytes DataOf(CBoundValue& v) {
    const std::uint8_t* p = v.GetData();
    return Bytes(p, p + v.GetDataLength());
}

// Passes bytes to SetData with an explicit format, so tests can see which formats each control
// accepts.
void Set(CBoundValue& v, const Bytes& b, unsigned format) { v.SetData(static_cast<int>(b.size()), b.data(), format); }

// Text as bytes, NUL-terminated unless nul is false.
Bytes Str(const std::string& s, bool nul = true) {
    Bytes b(s.begin(), s.end());
    if (nul) b.push_back(0);
    return b;
}

// One page holding one of every class, in a window order with a radio group
// interrupted by a label.
class BoundControls : public ::testing::Test {
protected:
    // Only radio 100 is bound; 101 and 102 are reached as members of its group, and writing
    // reaches 102 past the label. Check box 110 starts a new group. Every binding is made before
    // Create.
    BoundControls()
        : page(MakeTemplate(9201, {
                                      {Kind::RadioButton, 100, "Standard", 0, 0, 0, 0, St::Group},
                                      {Kind::RadioButton, 101, "EN81-70"},
                                      {Kind::StaticText, ui::IDC_STATIC, "between"},
                                      {Kind::RadioButton, 102, "Activate w DTMF"},
                                      {Kind::CheckBox, 110, "Hotline", 0, 0, 0, 0, St::Group},
                                      {Kind::ComboBox, 120, "", 0, 0, 0, 0, 0, {"P100", "VOICE", "Q23", "CPC"}},
                                      {Kind::ComboBox, 121, "", 0, 0, 0, 0, St::DropDownList, {"None", "Filter", "LMS"}},
                                      {Kind::Edit, 130, ""},
                                      {Kind::Edit, 131, ""},
                                      {Kind::Edit, 132, ""},
                                      {Kind::Edit, 133, ""},
                                      {Kind::Edit, 134, ""},
                                      {Kind::Edit, 135, ""},
                                  })) {
        page.BindControl(100, radio);
        page.BindControl(110, check);
        page.BindControl(120, combo);
        page.BindControl(121, shortCombo);
        page.BindControl(130, edit);
        page.BindControl(131, num);
        page.BindControl(132, numShort);
        page.BindControl(133, floor);
        page.BindControl(134, vkcc);
        page.BindControl(135, digits);
        page.Create();
    }

    // Declared first, so it is built before and destroyed after the controls and page; page comes
    // last, so it is built after the controls it binds and destroyed before them.
    fwtest::ScopedFrontEnd front;
    CButtonDv radio;
    CButtonDv check;
    CComboBoxDv combo;
    CComboBoxDv_Short shortCombo;
    CEditDv edit;
    CEditDv_Num num;
    CEditDv_Num_Short numShort;
    CEditDv_OtisFloor floor;
    CEditDv_VKCC vkcc;
    CEditDv_Digits digits;
    TestPage page;
};

TEST_F(BoundControls, FormatsAndLengths) {
    struct Case {
        CBoundValue* control;
        unsigned format;
        int length;
    };
    vkcc.SetWindowText("A007");
    edit.SetWindowText("abc");
    // Per control: buttons, the text combo and the receiving centre code use format 1, the rest
    // format 0; the combo is a fixed 80-byte field, "abc" gives 4 bytes with its NUL, and the
    // empty number and digit fields give one byte.
    for (const Case& c : std::vector<Case>{{&radio, 1, 2}, {&check, 1, 2}, {&combo, 1, 80}, {&shortCombo, 0, 2},
                                           {&edit, 0, 4}, {&num, 0, 1}, {&numShort, 0, 2}, {&vkcc, 1, 2},
                                           {&digits, 0, 1}}) {
        SCOPED_TRACE(c.control->GetControlId());
        EXPECT_EQ(c.control->GetFormat(), c.format);
        EXPECT_EQ(c.control->GetDataLength(), c.length);
        // Every control starts with parameter id 0xFFFF and m_bSend set.
        EXPECT_EQ(c.control->GetParamId(), 0xFFFF);
        EXPECT_TRUE(c.control->m_bSend);
    }
}

TEST_F(BoundControls, RadioGroupPositionsStopAtALabelWhenReadAndSkipItWhenWritten) {
    EXPECT_EQ(DataOf(radio), (Bytes{0, 0}));  // nothing checked
    page.Click(101);
    // The value is the zero-based position in the group as 16-bit little-endian: the second button
    // gives {1, 0}.
    EXPECT_EQ(DataOf(radio), (Bytes{1, 0}));
    // Reading stops at the label, so the third button is not seen...
    page.CheckRadioButton(100, 102, 102);
    EXPECT_EQ(radio.GetCheckValue(), 0);
    // ...writing passes over it.
    Set(radio, {2, 0}, 1);
    EXPECT_EQ(page.IsDlgButtonChecked(102), 1);
    EXPECT_EQ(page.IsDlgButtonChecked(100) + page.IsDlgButtonChecked(101), 0);
    Set(radio, {5}, 0);  // past the group: all unchecked
    EXPECT_EQ(page.IsDlgButtonChecked(100) + page.IsDlgButtonChecked(101) + page.IsDlgButtonChecked(102), 0);
    // A single byte in format 1 is accepted too; formats 0 and 1 both set the position.
    Set(radio, {1}, 1);
    EXPECT_EQ(page.IsDlgButtonChecked(101), 1);
    Set(radio, {0, 0}, 2);  // another format: ignored
    EXPECT_EQ(page.IsDlgButtonChecked(101), 1);
}

TEST_F(BoundControls, CheckBoxState) {
    struct Case {
        Bytes bytes;
        unsigned format;
        int before;
        int after;
    };
    // Columns are bytes, format, state before, state after: state 2 is kept, an unknown format
    // leaves the state, and empty data in format 0 clears it.
    const std::vector<Case> cases = {
        {{1, 0}, 1, 0, 1}, {{2, 0}, 1, 0, 2}, {{0}, 1, 1, 0}, {{1}, 0, 0, 1}, {{1, 0}, 7, 0, 0}, {{}, 0, 1, 0},
    };
    for (const auto& c : cases) {
        check.SetCheck(c.before);
        Set(check, c.bytes, c.format);
        EXPECT_EQ(check.GetCheck(), c.after);
    }
    check.SetCheck(2);
    EXPECT_EQ(DataOf(check), (Bytes{2, 0}));
}

TEST_F(BoundControls, ComboTextField) {
    // Reading caps the text at 79 characters plus NUL, filling the 80-byte field.
    combo.SetWindowText(std::string(100, 'q'));
    Bytes expected(79, 'q');
    expected.push_back(0);
    EXPECT_EQ(DataOf(combo), expected);

    // The first entry beginning with the text (any case) is selected, then the
    // text is the given one.
    Set(combo, Str("vo"), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetWindowText(), "vo");
    // 80 bytes without a NUL: the whole field.
    Set(combo, Bytes(90, 'z'), 0);
    EXPECT_EQ(combo.GetWindowText(), std::string(80, 'z'));
}

TEST_F(BoundControls, ComboShortValueTable) {
    // Items 0 and 1 get values 10 and 20; item 2 keeps its default, which matches and reads as 2,
    // its position.
    shortCombo.SetItemValue(0, 10);
    shortCombo.SetItemValue(1, 20);
    struct Case {
        Bytes bytes;
        unsigned format;
        int selected;
    };
    // Each row is bytes, format, expected selection: value 3 matches no item, and format 1 or
    // 0xFFFF leaves nothing selected (-1).
    const std::vector<Case> cases = {
        {{20, 0}, 0, 1}, {{10, 0}, 0, 0}, {{2, 0}, 0, 2}, {{3, 0}, 0, -1}, {{1, 0}, 1, -1}, {{0xFF, 0xFF}, 0, -1},
    };
    for (const auto& c : cases) {
        Set(shortCombo, c.bytes, c.format);
        EXPECT_EQ(shortCombo.GetCurSel(), c.selected);
    }
    EXPECT_EQ(DataOf(shortCombo), (Bytes{0xFF, 0xFF}));  // nothing selected
    shortCombo.SetCurSel(1);
    EXPECT_EQ(DataOf(shortCombo), (Bytes{20, 0}));
    shortCombo.SetCurSel(2);
    EXPECT_EQ(DataOf(shortCombo), (Bytes{2, 0}));
}

TEST(ComboShortSearch, FirstMatchInTableOrder) {
    fwtest::ScopedFrontEnd front;
    CComboBoxDv_Short combo;
    TestPage page(MakeTemplate(9202, {{Kind::ComboBox, 1, "", 0, 0, 0, 0, St::DropDownList}}));
    page.BindControl(1, combo);
    page.Create();
    // 300 entries, so positions fall into more than one bucket of the value search.
    for (int i = 0; i < 300; ++i) combo.AddString("item " + std::to_string(i));
    // Positions 16 (bucket 1) and 0 (bucket 0): bucket 0 is searched first.
    combo.SetItemValue(16, 7);
    combo.SetItemValue(0, 7);
    combo.SelectValue(7);
    EXPECT_EQ(combo.GetCurSel(), 0);
    // 289 shares bucket 1 with 16 and was added later: it comes first there.
    combo.SetItemValue(16, 8);
    combo.SetItemValue(289, 8);
    combo.SelectValue(8);
    EXPECT_EQ(combo.GetCurSel(), 289);
}

TEST_F(BoundControls, EditText) {
    // An empty edit still yields its NUL, one byte.
    EXPECT_EQ(DataOf(edit), (Bytes{0}));
    edit.SetWindowText(std::string(300, 'e'));
    // Reading caps at 249 characters plus NUL (250 bytes), while writing below keeps up to 250
    // characters.
    Bytes expected(249, 'e');
    expected.push_back(0);
    EXPECT_EQ(DataOf(edit), expected);
    // Text stops at the first NUL, and a plain edit takes any format, here 5.
    Set(edit, {'A', 'B', 0, 'C', 'D'}, 5);
    EXPECT_EQ(edit.GetWindowText(), "AB");
    // Without a NUL, the given length ends the text.
    Set(edit, {'A', 'B', 'C'}, 0);
    EXPECT_EQ(edit.GetWindowText(), "ABC");
    Set(edit, Bytes(300, 'x'), 0);
    EXPECT_EQ(edit.GetWindowText(), std::string(250, 'x'));
}

TEST_F(BoundControls, SixteenBitNumber) {
    // Little-endian: {0x34, 0x12} is 0x1234 = 4660.
    Set(numShort, {0x34, 0x12}, 0);
    EXPECT_EQ(numShort.GetWindowText(), "4660");
    Set(numShort, {0x05}, 0);  // only the low byte replaced
    // {0x05} over 0x1234 gives 0x1205 = 4613.
    EXPECT_EQ(numShort.GetWindowText(), "4613");
    Set(numShort, {0x01, 0x00}, 1);  // another format: ignored
    EXPECT_EQ(numShort.GetWindowText(), "4613");
    Set(numShort, {0xFF, 0xFF}, 0);
    EXPECT_EQ(numShort.GetWindowText(), "65535");
    numShort.SetWindowText("70000");  // cut to 16 bits
    // 70000 - 65536 = 4464 = 0x1170, stored low byte first.
    EXPECT_EQ(DataOf(numShort), (Bytes{0x70, 0x11}));
}

TEST_F(BoundControls, ReceivingCentreCode) {
    vkcc.SetWindowText("A007");
    // Two bytes: the letter, then the number as one byte, 7.
    EXPECT_EQ(DataOf(vkcc), (Bytes{'A', 7}));
    vkcc.SetWindowText(" b12");  // GetData normalizes first
    EXPECT_EQ(DataOf(vkcc), (Bytes{'b', 12}));
    EXPECT_EQ(vkcc.GetWindowText(), "b012");
    // Only format 1 is taken; the number shows as three digits.
    Set(vkcc, {'Z', 200}, 1);
    EXPECT_EQ(vkcc.GetWindowText(), "Z200");
    Set(vkcc, {'Q', 1}, 0);  // another format: ignored
    EXPECT_EQ(vkcc.GetWindowText(), "Z200");
}

// Normalize of every class: (control, preparation, shown text, result).
TEST_F(BoundControls, NormalizeTable) {
    // Each row names a control, a setup run after the reset, the text to show, and the text
    // Normalize must leave.
    struct Case {
        const char* name;
        CEditDv* control;
        std::function<void()> prepare;
        std::string text;
        std::string result;
    };
    auto none = [] {};
    // Rows show: numbers clamp to minimum and maximum and empty becomes the minimum; SetDigits
    // pads with zeros; allow-empty keeps blank text and trims before cutting to the maximum, yet
    // an uncut text keeps its blanks; the receiving centre code gets A when no letter leads and a
    // number clamped to 0..255 in three digits; dial digits are cut to 16.
    const std::vector<Case> cases = {
        {"num above maximum", &num, [&] { num.SetMaximum(99); }, "123", "99"},
        {"num below minimum", &num, [&] { num.SetMinimum(5); }, "2", "5"},
        {"num within", &num, [&] { num.SetMinimum(5); }, "42", "42"},
        {"num empty to minimum", &num, [&] { num.SetMinimum(2); }, "", "2"},
        {"digits padding", &num, [&] { num.SetDigits(3); }, "7", "007"},
        {"empty allowed stays", &edit, [&] { edit.SetDigits(3); edit.SetAllowEmpty(true); }, "  ", "  "},
        {"empty padded", &edit, [&] { edit.SetDigits(3); }, "", "000"},
        {"cut to maximum trimmed", &edit, [&] { edit.SetMaxLength(3); edit.SetAllowEmpty(true); }, " abcd ", "abc"},
        {"cut to maximum untrimmed", &edit, [&] { edit.SetMaxLength(3); }, " abcd ", " ab"},
        {"trimmed but unchanged", &edit, [&] { edit.SetAllowEmpty(true); }, " ab ", " ab "},
        {"pad with fill", &edit, [&] { edit.SetPadding(4, '*'); }, "ab", "**ab"},
        {"floor lower case", &floor, none, "B", "b"},
        {"floor cut", &floor, none, "12a", "12"},
        {"vkcc leading blank", &vkcc, none, " b12", "b012"},
        {"vkcc no letter", &vkcc, none, "7", "A007"},
        {"vkcc above 255", &vkcc, none, "Z300", "Z255"},
        {"vkcc negative", &vkcc, none, "Q-5", "Q000"},
        {"vkcc empty", &vkcc, none, "", "A000"},
        {"vkcc letter only", &vkcc, none, "c", "c000"},
        {"vkcc no number at all", &vkcc, none, "*x", "A000"},
        {"dial digits cut", &digits, none, "12345678901234567890", "1234567890123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings for every row.
        for (CEditDv* e : std::vector<CEditDv*>{&edit, &num}) {
            e->SetMaxLength(300);
            e->SetPadding(0, ' ');
            e->SetAllowEmpty(false);
        }
        // Full 32-bit range from zero, so only the row's own setup limits the number.
        num.SetMaximum(0xFFFFFFFF);
        num.SetMinimum(0);
        // Setup runs after the reset and before the text is set, so its limits belong to this row
        // only.
        c.prepare();
        c.control->SetWindowText(c.text);
        c.control->Normalize();
        EXPECT_EQ(c.control->GetWindowText(), c.result);
    }
}

TEST_F(BoundControls, LeavingAFieldNormalizesIt) {
    num.SetMaximum(99);
    // Typing leaves 123 above the maximum; moving focus away normalizes it to 99.
    page.TypeText(131, "123");
    page.SetFocus(130);
    EXPECT_EQ(num.GetWindowText(), "99");
    num.SetMaximum(0xFFFFFFFF);
    num.SetWindowText("7");
    num.SetDigits(3);
    // Focus enters num and then leaves it, so the padding set after the text is applied on
    // leaving.
    page.SetFocus(131);
    page.SetFocus(130);
    EXPECT_EQ(num.GetWindowText(), "007");
}

TEST_F(BoundControls, TypedCharacterFilters) {
    struct Case {
        int id;
        ui::Edit* control;
        std::string typed;
        std::string shown;
    };
    // Plain edits pass everything; number fields keep digits only; the floor field drops % but
    // keeps letters, - and +; the dial field keeps digits and * and drops # and letters.
    const std::vector<Case> cases = {
        {130, &edit, "a1 *-", "a1 *-"},
        {131, &num, "1a2-3.", "123"},
        {132, &numShort, "4x2", "42"},
        {133, &floor, "a-+%Z", "a-+Z"},
        {135, &digits, "12*#a3", "12*3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        c.control->SetWindowText("");
        page.TypeText(c.id, c.typed);
        EXPECT_EQ(c.control->GetWindowText(), c.shown);
    }
    // Backspace passes every filter.
    page.TypeText(131, "\b");
    EXPECT_EQ(num.GetWindowText(), "12");
}

TEST_F(BoundControls, BackupSnapshotAndRestore) {
    // Registration took backup and snapshot of the template's values.
    EXPECT_TRUE(edit.HasBackup());
    EXPECT_FALSE(edit.IsModified());
    edit.SetWindowText("factory");
    num.SetWindowText("12");
    // The backup now holds factory and 12, replacing what registration stored.
    page.BackupAllControls();
    edit.SetWindowText("user");
    num.SetWindowText("99");
    // Modified compares against the last snapshot, not the backup.
    EXPECT_TRUE(edit.IsModified());
    // The snapshot takes user and 99 as the new baseline.
    page.SnapshotAllControls();
    EXPECT_FALSE(edit.IsModified());
    page.RestoreAllControls();
    EXPECT_EQ(edit.GetWindowText(), "factory");
    EXPECT_EQ(num.GetWindowText(), "12");
    // The restored text differs from the snapshot, so the field counts as modified again.
    EXPECT_TRUE(edit.IsModified());

    // Restore goes through SetData in the control's own format.
    page.CheckRadioButton(100, 102, 101);
    // Backs up position 1; restoring after checking 100 must bring 101 back.
    radio.SaveBackup();
    page.CheckRadioButton(100, 102, 100);
    radio.RestoreBackup();
    EXPECT_EQ(page.IsDlgButtonChecked(101), 1);
}

TEST(BoundValueFresh, NoSnapshotMeansNotModified) {
    // Never bound to a page, so no registration ran: there is neither backup nor snapshot.
    CEditDv edit;
    EXPECT_FALSE(edit.HasBackup());
    EXPECT_FALSE(edit.IsModified());
    edit.RestoreBackup();  // no backup: nothing happens
    EXPECT_EQ(edit.GetWindowText(), "");
}

}  // namespace
