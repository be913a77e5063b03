/*
 * Builds the dialog template of an Alto or Basso telephone page in dialog units, adding rows and a
 * button when the model is a Basso. BuildTemplate appends controls in this order: the header
 * picture, the phone number group, its two options, the alarm code group, four small groups, then
 * the status line and buttons. The options are placed from the bottom that AddPhoneNumbers
 * returns. The small groups start below the alarm code group, which grows with the Basso's second
 * code.
 */
#include "phones/phone_image_dlg.h"
#include "phones/phone_page_rows.h"

#include <string>
#include <vector>

#include "ui/template_label.h"
#include "ui/text.h"

namespace {

// --- Layout (dialog units) -------------------------------------------------------
// Left: the numbers the telephone calls with their call types, the two
// options below. Right: the codes and the small numbers. The status line and
// the buttons at the bottom.
constexpr int kLeft = 7;
// The left groups span 7 to 239, which leaves a 7-unit gap before the right side at 246.
constexpr int kLeftWidth = 232;
constexpr int kRight = 246;
// The label columns: labels, check boxes and radio buttons inside the groups of each side.
constexpr int kLeftColumn = kLeft + 8;
constexpr int kRightColumn = kRight + 8;
// The right side ends at 444, and kPageWidth = 246 + 198 + 7 = 451 keeps the same 7-unit margin as
// kLeft.
constexpr int kRightWidth = 198;
constexpr int kHalf = 96;
constexpr int kPageWidth = kRight + kRightWidth + 7;  // the main window's page area
constexpr int kPageHeight = 316;
constexpr int kTop = 30;
constexpr int kRowStep = 17;

using ui::Kind;
namespace S = ui::Style;
using Controls = std::vector<ui::ControlTemplate>;
using D = CPhoneImageDlg;

constexpr unsigned kField = S::TabStop | S::Group;

using ui::Label;

// Returns the bottom of the group.
int AddPhoneNumbers(Controls& c, const D::Model& model) {
    struct Row {
        const char* label;
        int id;
        int callType;  // combo box id, 0: none
    };
    std::vector<Row> rows = {
        {"&Primary:", D::IDC_PHONE[0], D::IDC_CALL_TYPE[0]}, {"Secondary:", D::IDC_PHONE[1], D::IDC_CALL_TYPE[1]},
        {"Third:", D::IDC_PHONE[2], D::IDC_CALL_TYPE[2]},    {"Fourth:", D::IDC_PHONE[3], D::IDC_CALL_TYPE[3]},
        {"Test:", D::IDC_TEST, 0},                           {"Supervision:", D::IDC_SUPERVISION, 0},
        {"Minicall:", D::IDC_MINICALL, 0},
    };
    if (model.basso) {
        rows.push_back({"Battery:", D::IDC_BATTERY, 0});
        rows.push_back({"User:", D::IDC_USER, 0});
    }
    const int first = kTop + 24;
    // Seven rows for the Alto give 54 + 7 * 17 + 2 = 175 and nine for the Basso give 209; the
    // group box's height is that value minus kTop.
    const int bottom = first + kRowStep * static_cast<int>(rows.size()) + 2;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Phone numbers", kLeft, kTop, kLeftWidth, bottom - kTop});
    // The column headers use the same x as the edits (66) and the combos (158) below them.
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Number", 66, kTop + 12, 80, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, " Call type", 158, kTop + 12, 60, 8});
    std::vector<std::string> callTypes(std::begin(basso::kCallTypeNames), std::end(basso::kCallTypeNames));
    int y = first;
    for (const Row& row : rows) {
        Label(c, row.label, kLeftColumn, y, 48);
        c.push_back({Kind::Edit, row.id, "", 66, y, 86, 12, kField});
        // Only the four phone rows have a call type, and the others get no combo; the 70-unit
        // height includes the dropped list.
        if (row.callType) c.push_back({Kind::ComboBox, row.callType, "", 158, y, 72, 70, S::DropDownList | kField, callTypes});
        y += kRowStep;
    }
    return bottom;
}

void AddOptions(Controls& c, int y) {
    c.push_back({Kind::CheckBox, D::IDC_DETECT_DIALTONE, "Detect Dialtone", kLeftColumn, y, 80, 10, kField});
    c.push_back({Kind::CheckBox, D::IDC_RECEIPT, "Send receipt on voice call", kLeft + 100, y, 120, 10, kField});
}

void AddCodes(Controls& c, const D::Model& model) {
    const int rows = model.basso ? 2 : 1;
    // The height is 35 for one code and 50 for two, so the group ends at 65 or at 80.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Alarm codes", kRight, kTop, kRightWidth, 20 + 15 * rows, S::Group});
    Label(c, model.alarmCodeLabel, kRightColumn, kTop + 13, 50);
    c.push_back({Kind::Edit, D::IDC_ALARM_CODE, "", kRight + 60, kTop + 13, 50, 12, kField});
    if (model.basso) {
        Label(c, "Alarmcode 2:", kRightColumn, kTop + 28, 50);
        c.push_back({Kind::Edit, D::IDC_ALARM_CODE_2, "", kRight + 60, kTop + 28, 50, 12, kField});
    }
}

// A small group holding one short field and the unit after it.
void AddSmall(Controls& c, const char* title, int id, int x, int y, int width, const char* unit = nullptr,
              unsigned style = S::Number) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, title, x, y, kHalf, 33, S::Group});
    // The edit starts 10 units inside the group, and the unit label begins 4 units past the edit's
    // right edge (x + 14 + width).
    c.push_back({Kind::Edit, id, "", x + 10, y + 14, width, 12, kField | style | S::AlignCenter});
    if (unit) Label(c, unit, x + 14 + width, y + 14, 40);
}

void AddStatusAndButtons(Controls& c, const D::Model& model) {
    c.push_back({Kind::StaticText, model.versionTextId, "SW", kPageWidth - 90, 12, 83, 8, S::AlignRight});
    // The progress bar runs from kLeft + 140 = 147 for 451 - 7 - 147 = 297 units, ending at 444
    // like the right side.
    phone_rows::AddStatusLine(
        c, {D::IDC_STATUS_LED, D::IDC_STATUS_TEXT, D::IDC_PROGRESS, "status", 120, kLeft + 140, kPageWidth - kLeft - 147}, kLeft,
        270);

    struct Button {
        int id;
        const char* text;
    };
    std::vector<Button> left = {{D::IDC_READ, "&Read"}, {D::IDC_WRITE, "&Write"}, {D::IDC_SET_DEFAULT, "Set &Default"},
                                {D::IDC_ERASE, "&Erase"}};
    // Only the Basso gets Test Alarm; with it the five left buttons end at 7 + 4 * 54 + 50 = 273.
    if (model.basso) left.push_back({D::IDC_TEST_ALARM, "&Test Alarm"});
    const Button right[] = {{D::IDC_OPEN_FILE, "&Open file"}, {D::IDC_SAVE_FILE, "&Save to file"},
                            {D::IDC_SHOW_PRODUCT, "Show Product"}};
    constexpr int y = 292;
    constexpr int w = 50;
    constexpr int rightW = 52;  // "Show Product" whole
    int x = kLeft;
    for (const Button& b : left) {
        // Only the first left button starts a group, so the left row forms one tab group.
        c.push_back({Kind::PushButton, b.id, b.text, x, y, w, 14, x == kLeft ? kField : S::TabStop});
        x += w + 4;
    }
    // Places the right buttons so the last ends at 444: 451 - 7 - 3 * 52 - 2 * 4 = 280 for the
    // first.
    x = kPageWidth - 7 - 3 * rightW - 2 * 4;
    for (const Button& b : right) {
        c.push_back({Kind::PushButton, b.id, b.text, x, y, rightW, 14, S::TabStop});
        x += rightW + 4;
    }
}

}  // namespace

ui::DialogTemplate CPhoneImageDlg::BuildTemplate(const Model& model) {
    ui::DialogTemplate tpl;
    tpl.id = model.dialogId;
    tpl.width = kPageWidth;
    tpl.height = kPageHeight;
    Controls& c = tpl.controls;
    c.push_back({Kind::Picture, ui::IDC_STATIC, ui::BitmapName(static_cast<int>(model.headerPicture)), kLeft, 2, 100, 24,
                 S::CenterImage});
    const int numbersBottom = AddPhoneNumbers(c, model);
    AddOptions(c, numbersBottom + 8);
    AddCodes(c, model);
    // The small groups start 6 units below the alarm code group: 30 + 41 = 71 for the Alto (the
    // group ends at 65) and 30 + 56 = 86 for the Basso (the group ends at 80).
    const int y = kTop + (model.basso ? 56 : 41);
    AddSmall(c, "PIN code", IDC_PIN, kRight, y, 34, nullptr, 0);  // "*" fits a PIN code
    // 246 + 198 - 96 = 348, so the right-hand small groups end at the right edge, 444.
    AddSmall(c, "Unit number", IDC_UNIT, kRight + kRightWidth - kHalf, y, 20);
    // The second row is 38 units lower; the groups are 33 high, which leaves 5 units between them.
    AddSmall(c, "Time between tests", IDC_TEST_DAYS, kRight, y + 38, 20, "day(s)");
    AddSmall(c, "Auto answer after", IDC_RINGS, kRight + kRightWidth - kHalf, y + 38, 20, "ring(s)");
    AddStatusAndButtons(c, model);
    return tpl;
}
