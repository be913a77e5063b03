/*
 * Lays out the Duo page as a dialog template in dialog units. Template sets the page size and the
 * IDD id, then runs one Add function per area. Each Add function appends control templates to the
 * shared list, so the list order is the order of those calls. The controls carry the ids declared
 * in VokaraDuoDlg, which is what ties them to the settings table and the page's handlers. Vertical
 * placement mostly goes through Row, so edits in the left and right columns line up.
 */
#include "phones/duo_dlg.h"
#include "phones/phone_page_rows.h"

#include "ui/template_label.h"
#include "ui/text.h"

namespace {

// --- Layout (dialog units) -------------------------------------------------------
// Header: the picture, the unit's identity and Show Product. Left: the numbers
// the telephone calls with their ID codes, voice messages and receipt. Right:
// the connection (cable or modem), the advanced settings and the alarm button.
// The status line and the buttons at the bottom. Edits and combo boxes sit on
// one grid of rows shared by both columns.
constexpr int kLeft = 7;
// The left column spans x 7 to 213, and the right column starts 6 units after it.
constexpr int kLeftWidth = 206;
constexpr int kRight = 219;
// The label columns: labels, check boxes and radio buttons inside the groups of each side.
constexpr int kLeftColumn = kLeft + 8;
constexpr int kRightColumn = kRight + 8;
constexpr int kRightWidth = 226;
// The page is 219 + 226 + 6 = 451 units wide.
constexpr int kPageWidth = kRight + kRightWidth + 6;  // the main window's page area
constexpr int kPageHeight = 316;

// Rows are 15 units apart from y 10: Row(3) = 55, Row(11) = 175, Row(19) = 295.
constexpr int Row(int k) { return 10 + 15 * k; }

using ui::Kind;
using D = VokaraDuoDlg;
namespace S = ui::Style;
using Controls = std::vector<ui::ControlTemplate>;

// kField opens a new tab-stop group; radio buttons that follow without it join that group.
constexpr unsigned kField = S::TabStop | S::Group;
constexpr unsigned kNumberField = S::TabStop | S::Group | S::Number | S::AlignCenter;
constexpr unsigned kList = S::DropDownList | S::TabStop | S::Group;

using ui::Label;

// The header holds the picture at the top left and one identity line at y = Row(0) + 2 = 12. Its
// placeholder texts end in "-" until Read fills them.
void AddHeader(Controls& c) {
    c.push_back({Kind::Picture, ui::IDC_STATIC, ui::BitmapName(D::IDB_HEADER), kLeft, 2, 100, 24, S::CenterImage});
    // The unit's identity in one line beside the picture, filled by Read.
    const int y = Row(0) + 2;
    c.push_back({Kind::StaticText, D::IDC_SERIAL, "Serial num:  -", 115, y, 98, 8});
    c.push_back({Kind::StaticText, D::IDC_SW_VERSION, "SW version -", kRight, y, 70, 8});
    c.push_back({Kind::StaticText, D::IDC_HW_VERSION, "HW version  -", kRight + 74, y, 70, 8});
    c.push_back({Kind::StaticText, D::IDC_SW_DATE, "SW date  -", kRight + 148, y, 78, 8});
}

// Six rows from Row(3) = 55 to Row(8) = 130 sit inside a box from y 27 to 160. Row(9) + 1 = 146
// holds the two check boxes beneath them.
void AddPhoneNumbers(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Phone numbers", kLeft, 27, kLeftWidth, 133});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Number", 62, 42, 60, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, " Call type", 126, 42, 42, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Alarm type", 169, 42, 40, 8, S::AlignCenter});
    static const char* const kLabels[D::kNumberRows] = {"&Primary:", "Secondary:",   "Third:",
                                                       "Fourth:",  "Supervision:", "Test:"};
    // The first four numbers offer all four call types, and supervision and test drop VOICE. This
    // matches DuoValues' short call-type mapping, where index 1 is Q23.
    static const std::vector<std::string> kAllTypes = {"P100", "VOICE", "Q23", "CPC"};
    static const std::vector<std::string> kShortTypes = {"P100", "Q23", "CPC"};
    for (int i = 0; i < D::kNumberRows; ++i) {
        const int y = Row(3 + i);
        Label(c, kLabels[i], kLeft + 6, y, 48);
        c.push_back({Kind::Edit, D::IDC_NUMBER[i], "", 62, y, 60, 12, kField});
        // The combo box height of 60 is the extent of its drop-down list, not of the closed box.
        c.push_back({Kind::ComboBox, D::IDC_CALL_TYPE[i], "", 126, y, 44, 60, kList, i < 4 ? kAllTypes : kShortTypes});
        c.push_back({Kind::Edit, D::IDC_ALARM_TYPE[i], "", 178, y, 22, 12, kNumberField});
    }
    c.push_back({Kind::CheckBox, D::IDC_DETECT_DIALTONE, "Detect Dialtone", kLeftColumn, Row(9) + 1, 80, 10, kField});
    c.push_back({Kind::CheckBox, D::IDC_HOTLINE, "Hotline", 126, Row(9) + 1, 60, 10, kField});
}

// Both id edits share Row(11) = 175 inside a box from 162 to 192.
void AddIdCodes(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "ID codes", kLeft, 162, kLeftWidth, 30});
    Label(c, "P100 id:", kLeftColumn, Row(11), 30);
    c.push_back({Kind::Edit, D::IDC_P100_ID, "", kLeft + 40, Row(11), 50, 12, kField});
    Label(c, "CPC id:", kLeft + 106, Row(11), 30);
    c.push_back({Kind::Edit, D::IDC_CPC_ID, "", kLeft + 138, Row(11), 50, 12, kField});
}

void AddVoiceMessages(Controls& c) {
    const int y = 195;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Voice messages", kLeft, y, kLeftWidth, 37});
    c.push_back({Kind::CheckBox, D::IDC_CONNECT_MESSAGE, "Enable connect message in cabin", kLeftColumn, y + 12, 190, 10,
                 kField});
    c.push_back({Kind::CheckBox, D::IDC_ALARM_MESSAGE, "Enable alarm message to operator", kLeftColumn, y + 23, 190, 10,
                 kField});
}

// Only None carries kField, so VC Receipt and Start+End of Alarm join its group. That group is the
// one radio row keyed by IDC_RECEIPT_NONE in the settings table.
void AddReceipt(Controls& c) {
    const int y = 235;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Receipt to VKCC", kLeft, y, kLeftWidth, 28});
    c.push_back({Kind::RadioButton, D::IDC_RECEIPT_NONE, "None", kLeftColumn, y + 13, 34, 10, kField});
    c.push_back({Kind::RadioButton, D::IDC_RECEIPT_VC, "VC Receipt", kLeft + 46, y + 13, 56, 10});
    c.push_back({Kind::RadioButton, D::IDC_RECEIPT_START_END, "Start+End of Alarm", kLeft + 106, y + 13, 92, 10});
}

// Serial cable and Modem share Row(2) with Disconnect. Disconnect's x of 219 + 226 - 8 - 60 = 377
// sets its right edge 8 units inside the group's right edge.
void AddConnection(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Connection", kRight, 27, kRightWidth, 58, S::Group});
    const int x = kRightColumn;
    c.push_back({Kind::RadioButton, D::IDC_SERIAL_CABLE, "Serial cable", x, Row(2) + 1, 56, 10, kField});
    c.push_back({Kind::RadioButton, D::IDC_MODEM, "Modem", x + 60, Row(2) + 1, 40, 10});
    c.push_back({Kind::PushButton, D::IDC_DISCONNECT, "Disconnect", kRight + kRightWidth - 8 - 60, Row(2) - 1, 60, 14,
                 kField});
    // This label carries S::Group, so the Modem radio's group ends before the remote-phone fields.
    Label(c, "Phone number", x, Row(3), 50, S::Group);
    c.push_back({Kind::Edit, D::IDC_REMOTE_PHONE, "", x + 52, Row(3), 84, 12, kField});
    Label(c, "Unit", x, Row(4), 50);
    c.push_back({Kind::Edit, D::IDC_REMOTE_UNIT, "", x + 52, Row(4), 14, 12, kNumberField});
    Label(c, "PIN code", x + 74, Row(4), 32);
    c.push_back({Kind::Edit, D::IDC_REMOTE_PIN, "", x + 108, Row(4), 28, 12, kNumberField});
    // High Speed and Low Speed form their own group, started by kField on High Speed, and share
    // the right-aligned x of Disconnect.
    c.push_back({Kind::RadioButton, D::IDC_HIGH_SPEED, "High Speed", kRight + kRightWidth - 8 - 60, Row(3) + 1, 60, 10,
                 kField});
    c.push_back({Kind::RadioButton, D::IDC_LOW_SPEED, "Low Speed", kRight + kRightWidth - 8 - 60, Row(4) + 1, 60, 10});
}

// The advanced controls fill a box from y 88 to 236. Seven labels and three frames take ids upward
// from 1600, one per label++. That gives 1600 to 1606 for the labels and 1607 to 1609 for the
// frames, ending exactly at IDC_ADVANCED_LABEL_LAST.
void AddAdvanced(Controls& c) {
    int label = D::IDC_ADVANCED_LABEL_FIRST;
    const int top = 88;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Advanced settings", kRight, top, kRightWidth, 148, S::Group});
    const int x = kRightColumn;
    c.push_back({Kind::CheckBox, D::IDC_ENABLE, "Enable", x, top + 12, 60, 10, kField});
    // PIN code, unit number and redial time-out on the left; the settings
    // that carry a unit on the right.
    Label(c, "PIN code", x, Row(7), 54, S::Group, label++);
    c.push_back({Kind::Edit, D::IDC_PIN, "", x + 56, Row(7), 28, 12, kNumberField});
    Label(c, "Unit number", x, Row(8), 54, S::Group, label++);
    c.push_back({Kind::Edit, D::IDC_UNIT, "", x + 56, Row(8), 14, 12, kNumberField});
    Label(c, "Redial timeout", x, Row(9), 54, S::Group, label++);
    c.push_back({Kind::Edit, D::IDC_REDIAL, "", x + 56, Row(9), 18, 12, kNumberField});
    // The right half starts at x 323. Time between tests puts its label on Row(8) and its edit
    // below, on Row(9).
    const int r = kRight + 104;
    Label(c, "Auto answer after", r, Row(7), 62, S::Group, label++);
    c.push_back({Kind::Edit, D::IDC_AUTO_ANSWER, "", r + 64, Row(7), 16, 12, kNumberField});
    Label(c, "ring(s)", r + 84, Row(7), 30, 0, label++);
    Label(c, "Time between tests", r, Row(8), 80, S::Group, label++);
    c.push_back({Kind::Edit, D::IDC_TEST_DAYS, "", r, Row(9), 16, 12, kNumberField});
    Label(c, "day(s)", r + 20, Row(9), 30, 0, label++);
    // The inputs and outputs, each a frame of its own.
    const int y = 159;
    c.push_back({Kind::GroupBox, label++, "Alarm input", x, y, 50, 50, S::Group});
    c.push_back({Kind::RadioButton, D::IDC_ALARM_INPUT_NO, "NO", x + 6, y + 12, 32, 10, kField});
    c.push_back({Kind::RadioButton, D::IDC_ALARM_INPUT_NC, "NC", x + 6, y + 24, 32, 10});
    const int s = x + 54;
    c.push_back({Kind::GroupBox, label++, "Second input", s, y, 70, 62, S::Group});
    c.push_back({Kind::RadioButton, D::IDC_SECOND_NOT_USED, "Not used", s + 5, y + 12, 62, 10, kField});
    c.push_back({Kind::RadioButton, D::IDC_SECOND_FILTER, "Alarm filter", s + 5, y + 23, 62, 10});
    c.push_back({Kind::RadioButton, D::IDC_SECOND_BATTERY, "Battery alarm", s + 5, y + 34, 62, 10});
    // A second kField starts a new radio group inside the same frame. Not used, Alarm filter and
    // Battery alarm set kSecondInputUse, while NO and NC set kSecondInputContact.
    c.push_back({Kind::RadioButton, D::IDC_SECOND_NO, "NO", s + 6, y + 47, 28, 10, kField});
    c.push_back({Kind::RadioButton, D::IDC_SECOND_NC, "NC", s + 36, y + 47, 28, 10});
    const int o = s + 74;
    // With o = 227 + 54 + 74 = 355, this frame is 445 - 8 - 355 = 82 wide and ends 8 units inside
    // the advanced box.
    c.push_back({Kind::GroupBox, label++, "Outputs", o, y, kRight + kRightWidth - 8 - o, 50, S::Group});
    c.push_back({Kind::RadioButton, D::IDC_OUTPUT_STANDARD, "Standard", o + 5, y + 12, 76, 10, kField});
    c.push_back({Kind::RadioButton, D::IDC_OUTPUT_EN8170, "EN81-70", o + 5, y + 23, 76, 10});
    c.push_back({Kind::RadioButton, D::IDC_OUTPUT_DTMF, "Activate w DTMF", o + 5, y + 34, 76, 10});
    // At y 211 this check box sits just below the Outputs frame, which ends at 209.
    c.push_back({Kind::CheckBox, D::IDC_RESET_ACTIVE, "Reset active alarm", o + 2, y + 52, 84, 10, kField});
}

// This box spans y 239 to 263, so its bottom lines up with the Receipt box on the left.
void AddAlarmButton(Controls& c) {
    const int y = 239;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Alarm button", kRight, y, kRightWidth, 24, S::Group});
    const int x = kRightColumn;
    Label(c, "Alarm button delay", x, y + 10, 66);
    c.push_back({Kind::Edit, D::IDC_ALARM_DELAY, "", x + 68, y + 10, 18, 12, kNumberField});
    Label(c, "seconds", x + 90, y + 10, 32);
    c.push_back({Kind::CheckBox, D::IDC_BREAK_ON_NEW, "Break on new alarm", x + 124, y + 11, 88, 10, kField});
}

// The status line starts at y 268, and every button sits on Row(19) = 295. The page is 316 high.
void AddStatusAndButtons(Controls& c) {
    phone_rows::AddStatusLine(c, {D::IDC_STATUS_LED, D::IDC_STATUS_TEXT, D::IDC_PROGRESS, "", kLeftWidth - 14, kRight, kRightWidth},
                              kLeft, 268);
    const int y = Row(19);
    phone_rows::AddTransferButtons(c, D::IDC_READ, D::IDC_WRITE, D::IDC_SET_DEFAULT, kLeft, y);
    c.push_back({Kind::PushButton, D::IDC_SHOW_PRODUCT, "Show Product", kRight, y, 66, 14, S::TabStop});
    phone_rows::AddFileButtons(c, D::IDC_OPEN_FILE, D::IDC_SAVE_FILE, kPageWidth - 7, y);
}

}  // namespace

// The Add functions run in this order, and the list order follows from it.
ui::DialogTemplate VokaraDuoDlg::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = kPageWidth;
    tpl.height = kPageHeight;
    Controls& c = tpl.controls;
    AddHeader(c);
    AddPhoneNumbers(c);
    AddIdCodes(c);
    AddVoiceMessages(c);
    AddReceipt(c);
    AddConnection(c);
    AddAdvanced(c);
    AddAlarmButton(c);
    AddStatusAndButtons(c);
    return tpl;
}
