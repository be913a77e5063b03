/*
 * Builds the Corno page's dialog template in code. Each Add function pushes one area's controls
 * into the shared control vector. Template calls these functions in a fixed order, and that order
 * becomes the window order. Positions come from a few column constants and from Row, a 15-unit
 * grid shared by both columns. Control ids come from CCornoDlg and its kInput table, and the
 * status line and the transfer and file buttons come from the shared phone_rows helpers.
 */
#include "phones/corno_dlg.h"
#include "phones/phone_page_rows.h"
#include "ui/template_label.h"
#include "ui/text.h"

// The Corno page's geometry: which controls, where, in window order.

namespace {

// --- Layout (dialog units) -------------------------------------------------------
// Header: the picture, the unit's identity and the SMS page. Left: the numbers
// the telephone calls, its ID codes and voice messages, the status line.
// Right: the advanced settings with the inputs, outputs, alarm button and
// receipt. The buttons at the bottom.
//
// Every edit, combo box and push button sits on one grid of rows shared by
// both columns, so a label lines up with its field whichever field of its row
// a front end centres it on. Group titles take the first rows of a group.
constexpr int kLeft = 7;
constexpr int kLeftWidth = 206;
constexpr int kRight = 219;
// The label columns: labels, check boxes and radio buttons inside the groups of each side.
constexpr int kLeftColumn = kLeft + 8;
constexpr int kRightColumn = kRight + 8;
constexpr int kRightWidth = 226;
constexpr int kHalfWidth = 110;
// This gives 219 + 226 + 6 = 451.
constexpr int kPageWidth = kRight + kRightWidth + 6;  // the main window's page area
constexpr int kPageHeight = 316;

// Row k has its top at 10 + 15k, so Row(0) is 10, Row(3) is 55 and Row(19) is 295. A 12-high edit
// leaves 3 units before the next row.
constexpr int Row(int k) { return 10 + 15 * k; }

using ui::Kind;
namespace S = ui::Style;
using Controls = std::vector<ui::ControlTemplate>;

// A choice of radio buttons puts this on its first button only, and the buttons after it carry at
// most TabStop-free styles, so they stay in that first button's group.
constexpr unsigned kField = S::TabStop | S::Group;
constexpr unsigned kNumberField = S::TabStop | S::Group | S::Number | S::AlignCenter;
constexpr unsigned kList = S::DropDownList | S::TabStop | S::Group;

// A one-line label beside a field of row y.
using ui::Label;

void AddHeader(Controls& c) {
    c.push_back({Kind::Picture, ui::IDC_STATIC, ui::BitmapName(CCornoDlg::IDB_HEADER), kLeft, 2, 100, 24, S::CenterImage});
    Label(c, "Serial:", 115, Row(0), 26);
    c.push_back({Kind::Edit, CCornoDlg::IDC_SERIAL, "", 143, Row(0), 70, 12, S::ReadOnly | kField});
    c.push_back({Kind::StaticText, CCornoDlg::IDC_HW_REV, "HW rev. -", kRight, Row(0) + 2, 56, 8});
    c.push_back({Kind::StaticText, CCornoDlg::IDC_SW_REV, "SW rev. -", kRight + 58, Row(0) + 2, 60, 8});
    // The SMS button ends at kPageWidth - 23 and the LED at kPageWidth - 9, both on the serial
    // number's row.
    c.push_back({Kind::PushButton, CCornoDlg::IDC_SMS, "SMS", kPageWidth - 73, Row(0), 50, 14, kField});
    c.push_back({Kind::StatusLed, CCornoDlg::IDC_SMS_LED, ui::BitmapName(135), kPageWidth - 19, Row(0) + 2, 10, 10});
}

void AddPhoneNumbers(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Phone numbers", kLeft, 27, kLeftWidth, 133});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Number", 58, 42, 64, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, " Call type", 126, 42, 42, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Alarm type", 169, 42, 40, 8, S::AlignCenter});
    static const char* const kLabels[CCornoDlg::kNumberRows] = {"&First:", "Second:", "Third:",
                                                              "Fourth:", "LMS:",    "Test Alarm:"};
    // Rows 0 to 3 offer all four call types. Rows 4 and 5 (LMS and Test Alarm) offer only P100 and
    // CPC.
    static const std::vector<std::string> kAllTypes = {"P100", "VOICE", "Q23", "CPC"};
    static const std::vector<std::string> kLmsTypes = {"P100", "CPC"};
    for (int i = 0; i < CCornoDlg::kNumberRows; ++i) {
        // Number rows run from Row(3) = 55 to Row(8) = 130, under the column titles at y 42. The
        // two check boxes then take Row(9) = 145, inside the group that ends at 27 + 133 = 160.
        const int y = Row(3 + i);
        Label(c, kLabels[i], kLeftColumn, y, 42);
        c.push_back({Kind::Edit, CCornoDlg::IDC_NUMBER[i], "", 58, y, 64, 12, kField});
        c.push_back({Kind::ComboBox, CCornoDlg::IDC_CALL_TYPE[i], "", 126, y, 44, 60, kList,
                     i < 4 ? kAllTypes : kLmsTypes});
        c.push_back({Kind::Edit, CCornoDlg::IDC_ALARM_TYPE[i], "", 178, y, 22, 12, kNumberField});
    }
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_DETECT_DIALTONE, "Detect Dialtone", kLeftColumn, Row(9) + 1, 80, 10, kField});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_HOTLINE, "Hotline", 126, Row(9) + 1, 60, 10, kField});
}

void AddIdCodes(Controls& c) {
    // The group spans y 162 to 208 and holds Row(11) = 175 and Row(12) = 190.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "ID Code", kLeft, 162, kLeftWidth, 46});
    Label(c, "P100 id:", kLeftColumn, Row(11), 30);
    c.push_back({Kind::Edit, CCornoDlg::IDC_P100_ID, "", kLeft + 40, Row(11), 50, 12, kField | S::Number});
    Label(c, "CPC id:", kLeft + 106, Row(11), 30);
    c.push_back({Kind::Edit, CCornoDlg::IDC_CPC_ID, "", kLeft + 138, Row(11), 40, 12, kField | S::Number});
    Label(c, "Q23 id:", kLeftColumn, Row(12), 30);
    c.push_back({Kind::Edit, CCornoDlg::IDC_Q23_ID, "", kLeft + 40, Row(12), 66, 12, kField | S::Number});
}

void AddVoiceMessages(Controls& c) {
    // The group spans y 211 to 259, with its three check boxes 11 units apart.
    const int y = 211;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Voice messages", kLeft, y, kLeftWidth, 48});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_CONNECT_MESSAGE, "Enable connect message in car", kLeftColumn, y + 14,
                 190, 10, kField});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_ALARM_MESSAGE, "Enable alarm message to operator", kLeftColumn, y + 25,
                 190, 10, kField});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_END_MESSAGE, "Enable \"end of alarm\" message to operator", kLeftColumn,
                 y + 36, 190, 10, kField});
}

void AddAdvanced(Controls& c) {
    // The group spans y 27 to 100. The check box at y 41 takes the first rows, so the fields start
    // at Row(3) = 55.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Advanced settings", kRight, 27, kRightWidth, 73});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_ADVANCED, "Enable Advanced Settings", kRightColumn, 41, 120, 10, kField});
    // PIN code, unit number and redial time-out on the left; the two settings
    // that carry a unit on the right.
    const struct {
        const char* label;
        int id;
    } left[] = {{"PIN code", CCornoDlg::IDC_PIN}, {"Unit number", CCornoDlg::IDC_UNIT}, {"Redial timeout", CCornoDlg::IDC_REDIAL}};
    for (int i = 0; i < 3; ++i) {
        Label(c, left[i].label, kRightColumn, Row(3 + i), 56);
        c.push_back({Kind::Edit, left[i].id, "", kRight + 66, Row(3 + i), 26, 12, kNumberField});
    }
    // The second column starts at kRight + 108 = 327. "Time between tests" puts its label on
    // Row(4) and its field under it on Row(5).
    const int x = kRight + 108;
    Label(c, "Auto answer", x, Row(3), 46);
    c.push_back({Kind::Edit, CCornoDlg::IDC_AUTO_ANSWER, "", x + 48, Row(3), 20, 12, kNumberField});
    Label(c, "ring(s)", x + 72, Row(3), 32);
    Label(c, "Time between tests", x, Row(4), 100);
    c.push_back({Kind::Edit, CCornoDlg::IDC_TEST_DAYS, "", x, Row(5), 20, 12, kNumberField});
    Label(c, "days (0 = disabled)", x + 24, Row(5), 80);
}

// n picks the ids from CCornoDlg::kInput and the group title. x is the group's left edge, and the
// two groups sit side by side, each kHalfWidth wide.
void AddInput(Controls& c, int n, int x) {
    const CCornoDlg::InputIds& ids = CCornoDlg::kInput[n];
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, n == 0 ? "External Input 1" : "External Input 2", x, 102, kHalfWidth, 86});
    const int field = x + 46;
    Label(c, "Function", x + 8, Row(7), 36);
    c.push_back({Kind::ComboBox, ids.function, "", field, Row(7), 52, 60, kList, {"None", "Filter", "LMS"}});
    Label(c, "Contact", x + 8, Row(8), 36);
    // NO starts the contact group and NC joins it. The "LMS Code" label carries Group, so the
    // contact group ends at that label.
    c.push_back({Kind::RadioButton, ids.contactNo, "NO", field, Row(8) + 1, 26, 10, kField});
    c.push_back({Kind::RadioButton, ids.contactNc, "NC", field + 28, Row(8) + 1, 26, 10});
    Label(c, "LMS Code", x + 8, Row(9), 36, S::Group);
    c.push_back({Kind::Edit, ids.lmsCode, "", field, Row(9), 30, 12, kField});
    Label(c, "Value", x + 8, Row(10), 36);
    c.push_back({Kind::Edit, ids.value, "", field, Row(10), 30, 12, kField | S::Number});
    // min, sec and counts form one radio group, started by kField on min.
    c.push_back({Kind::RadioButton, ids.unitMin, "min", x + 6, Row(11), 30, 10, kField});
    c.push_back({Kind::RadioButton, ids.unitSec, "sec", x + 38, Row(11), 28, 10});
    c.push_back({Kind::RadioButton, ids.unitCounts, "counts", x + 68, Row(11), 38, 10});
}

void AddOutputsAndAlarmButton(Controls& c) {
    const int y = 191;
    // Outputs and Alarm button sit side by side from y 191 to 247. Alarm button starts at kRight +
    // 110 + 6 = 335.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Outputs", kRight, y, kHalfWidth, 56, S::Group});
    c.push_back({Kind::RadioButton, CCornoDlg::IDC_OUTPUT_STANDARD, "Standard", kRightColumn, Row(13), 90, 10, kField});
    c.push_back({Kind::RadioButton, CCornoDlg::IDC_OUTPUT_EN8170, "EN81-70", kRightColumn, Row(13) + 12, 90, 10});
    c.push_back({Kind::RadioButton, CCornoDlg::IDC_OUTPUT_DTMF, "Activate w DTMF", kRightColumn, Row(13) + 24, 90, 10});
    const int x = kRight + kHalfWidth + 6;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Alarm button", x, y, kHalfWidth, 56, S::Group});
    Label(c, "Delay time", x + 8, Row(13), 40);
    c.push_back({Kind::Edit, CCornoDlg::IDC_ALARM_DELAY, "", x + 50, Row(13), 22, 12, kNumberField});
    Label(c, "s", x + 76, Row(13), 10);
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_BREAK_ON_NEW, "Break on new alarm", x + 8, Row(13) + 16, 94, 10, kField});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_RESET_ACTIVE, "Reset active alarm", x + 8, Row(13) + 27, 94, 10, kField});
}

void AddReceipt(Controls& c) {
    // The group spans y 250 to 284, with the combo box on Row(17) = 265.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Receipt to VKCC", kRight, 250, kRightWidth, 34});
    c.push_back({Kind::ComboBox, CCornoDlg::IDC_RECEIPT, "", kRightColumn, Row(17), 110, 60, kList,
                 {"None", "VC Receipt", "Start+End of Alarm"}});
}

void AddStatusAndButtons(Controls& c) {
    using D = CCornoDlg;
    // The status line sits at y 268, below the voice messages group. The transfer and file buttons
    // share Row(19) = 295, the last grid row inside kPageHeight 316.
    phone_rows::AddStatusLine(c, {D::IDC_STATUS_LED, D::IDC_STATUS_TEXT, D::IDC_PROGRESS, "", 60, kLeft + 78, kLeftWidth - 78},
                              kLeft, 268);
    const int y = Row(19);
    phone_rows::AddTransferButtons(c, D::IDC_READ, D::IDC_WRITE, D::IDC_SET_DEFAULT, kLeft, y);
    phone_rows::AddFileButtons(c, D::IDC_OPEN_FILE, D::IDC_SAVE_FILE, kPageWidth - 7, y);
}

}  // namespace

// The order of these calls is the order of the controls in the window.
ui::DialogTemplate CCornoDlg::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = kPageWidth;
    tpl.height = kPageHeight;
    Controls& c = tpl.controls;
    AddHeader(c);
    AddPhoneNumbers(c);
    AddIdCodes(c);
    AddVoiceMessages(c);
    AddAdvanced(c);
    // The two input groups start at kRight and at kRight + 116.
    AddInput(c, 0, kRight);
    AddInput(c, 1, kRight + kHalfWidth + 6);
    AddOutputsAndAlarmButton(c);
    AddReceipt(c);
    AddStatusAndButtons(c);
    return tpl;
}
