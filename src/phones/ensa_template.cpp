/*
 * Builds the Ensa page's dialog template in dialog units. Each Add function appends to the
 * template's control vector, so the order of calls in Template fixes the order of the controls.
 * The header comes first, then the circuits and inputs table, the summary alarms table, and the
 * status line with the buttons. Every item row takes its ids from VokaraEnsaDlg::kItems, the same
 * ids the settings table uses, so each control made here is the one a setting row binds to.
 * Vertical positions are fixed numbers chosen so the blocks don't overlap. For example, the 9-row
 * table runs from 30 to 188, and the summary table starts at 191.
 */
#include "phones/ensa_dlg.h"
#include "phones/phone_page_rows.h"

#include "ui/template_label.h"
#include "ui/text.h"

namespace {

// --- Layout (dialog units) -------------------------------------------------------
// Header: the picture, the deactivation code, the telephone's versions. Then
// two tables, one row per item and one column per setting: the circuits and
// inputs (code, value, unit, contact), the summary alarms (code, value, unit,
// the two inputs). Status line and buttons at the bottom.
constexpr int kLeft = 7;
constexpr int kPageWidth = 451;  // the main window's page area
constexpr int kPageHeight = 316;
// The margin is left on both sides: 451 - 2 * 7 = 437.
constexpr int kTableWidth = kPageWidth - 2 * kLeft;
// One row per pitch. GroupHeight adds 21 for the box and column titles and 2 below, so the 9-row
// table is 21 + 9 * 15 + 2 = 158 high.
constexpr int kPitch = 15;
// A table's group box: its title, the column titles, the rows.
constexpr int GroupHeight(int rows) { return 21 + kPitch * rows + 2; }

// Columns.
constexpr int kLabelX = kLeft + 8;
constexpr int kLabelW = 100;
constexpr int kCodeX = 120;
constexpr int kCodeW = 30;
constexpr int kValueX = 156;
constexpr int kValueW = 50;
// A row gets a unit button only where its ItemIds holds a nonzero id for that unit, so a column
// can stay empty on some rows.
constexpr int kUnitX[4] = {216, 246, 276, 316};
constexpr int kUnitW[4] = {28, 28, 38, 66};
constexpr int kContactX[2] = {388, 414};
constexpr int kContactW = 26;
// Summary rows use these lists instead of the contact columns. The first list spans 318 to 372,
// the "&&" label sits at 374, and the second list spans 386 to 440, inside the table's right edge
// at 444.
constexpr int kInputX[2] = {318, 386};
constexpr int kInputW = 54;
constexpr int kAndX = 374;

using ui::Kind;
namespace S = ui::Style;
using Controls = std::vector<ui::ControlTemplate>;
using Dlg = VokaraEnsaDlg;

// Each edit and the first button of a radio set get this, and the later buttons of the set get no
// Group. This keeps each set together as one group.
constexpr unsigned kField = S::TabStop | S::Group;
// Drop-down lists take only entries from their list, which suits the fixed input names of the
// summary alarms.
constexpr unsigned kList = S::DropDownList | S::TabStop | S::Group;

using ui::Label;

void AddHeader(Controls& c) {
    // The picture sits at the left margin, and the deactivation row starts to the right of it at x
    // = 114.
    c.push_back({Kind::Picture, ui::IDC_STATIC, ui::BitmapName(Dlg::IDB_HEADER), kLeft, 2, 100, 24, S::CenterImage});
    // One row: the deactivation code, then what the telephone says it is.
    const int y = 9;
    const Dlg::ItemIds& deactivation = Dlg::kItems[ensa::kDeactivation];
    Label(c, Dlg::kItemLabels[ensa::kDeactivation], 114, y, 64);
    c.push_back({Kind::Edit, deactivation.code, "", 180, y, kCodeW, 12, kField});
    // Unlike the plain labels, the version labels get their own ids so their "-" text can be set
    // later.
    Label(c, "SW version  -", 220, y, 78, 0, Dlg::IDC_SW_VERSION);
    Label(c, "HW version  -", 300, y, 62, 0, Dlg::IDC_HW_VERSION);
    // The last label runs to the right margin: 451 - 7 - 366 = 78 wide.
    Label(c, "SW date  -", 366, y, kPageWidth - kLeft - 366, 0, Dlg::IDC_SW_DATE);
}

// Titles the code, value and unit columns, which both tables share. The caller names the table's
// last column and gives its x position: "Contact" for circuits, "Inputs" for summary alarms.
void AddColumnTitles(Controls& c, int y, const char* last, int lastX) {
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Code", kCodeX, y, kCodeW, 8, S::AlignCenter});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Value", kValueX, y, kValueW, 8, S::AlignCenter});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Unit", kUnitX[0], y, 40, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, last, lastX, y, 50, 8});
}

// The label, code, value and unit of item n on the row at y.
void AddItemRow(Controls& c, int n, int y) {
    const Dlg::ItemIds& ids = Dlg::kItems[n];
    Label(c, Dlg::kItemLabels[n], kLabelX, y, kLabelW, S::Group);
    c.push_back({Kind::Edit, ids.code, "", kCodeX, y, kCodeW, 12, kField});
    c.push_back({Kind::Edit, ids.value, "", kValueX, y, kValueW, 12, kField | S::Number | S::AlignRight});
    // The captions are in radio position order, matching the settings table's unit start values
    // from 0 (minutes) to 3 (alarm blocking).
    static const char* const kUnits[4] = {"min", "sec", "counts", "Alarm blocking"};
    // Only the minutes button gets kField, which opens the unit set; the buttons after it join
    // that set.
    for (int u = 0; u < 4; ++u)
        if (ids.unit[u]) c.push_back({Kind::RadioButton, ids.unit[u], kUnits[u], kUnitX[u], y + 1, kUnitW[u], 10, u == 0 ? kField : 0});
}

void AddCircuitsAndInputs(Controls& c) {
    // The circuits come first on screen although their item numbers follow the inputs. The nine
    // entries match GroupHeight(9) above.
    constexpr int kRows[] = {ensa::kDoorCircuit, ensa::kSafetyCircuit, 0, 1, 2, 3, 4, 5, 6};
    const int top = 30;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Circuits and inputs", kLeft, top, kTableWidth, GroupHeight(9)});
    AddColumnTitles(c, top + 10, "Contact", kContactX[0]);
    // The first row lies 21 below the box top, under the column titles at top + 10.
    int y = top + 21;
    for (int n : kRows) {
        AddItemRow(c, n, y);
        const Dlg::ItemIds& ids = Dlg::kItems[n];
        // NO opens the contact group and NC joins it. The settings table starts each contact at
        // position 0, which is NO.
        c.push_back({Kind::RadioButton, ids.contact[0], "NO", kContactX[0], y + 1, kContactW, 10, kField});
        c.push_back({Kind::RadioButton, ids.contact[1], "NC", kContactX[1], y + 1, kContactW, 10});
        y += kPitch;
    }
}

void AddSummaryAlarms(Controls& c) {
    const int top = 191;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Summary alarms", kLeft, top, kTableWidth, GroupHeight(ensa::kSummaryCount)});
    AddColumnTitles(c, top + 10, "Inputs", kInputX[0]);
    // The settings table's start text "Not Used" is the first entry, so Set Default picks it in
    // both lists.
    static const std::vector<std::string> kInputs = {"Not Used", "Input 1", "Input 2", "Input 3", "Input 4",
                                                     "Input 5",  "Input 6", "DOOR C",  "SAFETY C"};
    int y = top + 21;
    for (int k = 0; k < ensa::kSummaryCount; ++k) {
        // Summary alarms are the kSummaryCount items from ensa::kFirstSummary on, one row each, 15
        // apart.
        const int n = ensa::kFirstSummary + k;
        AddItemRow(c, n, y);
        const Dlg::ItemIds& ids = Dlg::kItems[n];
        c.push_back({Kind::ComboBox, ids.summaryInputs[0], "", kInputX[0], y, kInputW, 100, kList, kInputs});
        // "&&" shows as a single "&", since a lone "&" would mark a mnemonic. Each row's label has
        // its own id from IDC_AND.
        c.push_back({Kind::StaticText, Dlg::IDC_AND[k], "&&", kAndX, y + 2, 8, 8, S::AlignCenter});
        c.push_back({Kind::ComboBox, ids.summaryInputs[1], "", kInputX[1], y, kInputW, 100, kList, kInputs});
        y += kPitch;
    }
}

void AddStatusAndButtons(Controls& c) {
    // The status line sits between the summary table and the buttons, across the table width.
    const int y = 266;
    phone_rows::AddStatusLine(
        c, {Dlg::IDC_STATUS_LED, Dlg::IDC_STATUS_TEXT, Dlg::IDC_PROGRESS, " Status", 140, kLeft + 160, kTableWidth - 160}, kLeft,
        y);
    // Buttons are 14 high, so they end at 298 inside the 316-high page.
    const int by = 284;
    // Only Read opens a group; the other buttons just take tab stops.
    c.push_back({Kind::PushButton, Dlg::IDC_READ, "&Read", kLeft, by, 54, 14, kField});
    c.push_back({Kind::PushButton, Dlg::IDC_WRITE, "&Write", kLeft + 58, by, 54, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_SET_DEFAULT, "Set &Default", kLeft + 116, by, 60, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_SHOW_PRODUCT, "Show Product", kLeft + 200, by, 60, 14, S::TabStop});
    // Open file and Save to file are aligned to the right margin. Save starts at 451 - 7 - 58 =
    // 386, and Open starts at 324, ending at 382 with a 4-unit gap.
    c.push_back({Kind::PushButton, Dlg::IDC_OPEN_FILE, "&Open file", kPageWidth - kLeft - 120, by, 58, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_SAVE_FILE, "&Save to file", kPageWidth - kLeft - 58, by, 58, 14, S::TabStop});
}

}  // namespace

// Builds the same template on each call. The page's size is the main window's page area.
ui::DialogTemplate VokaraEnsaDlg::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = kPageWidth;
    tpl.height = kPageHeight;
    Controls& c = tpl.controls;
    AddHeader(c);
    AddCircuitsAndInputs(c);
    AddSummaryAlarms(c);
    AddStatusAndButtons(c);
    return tpl;
}
