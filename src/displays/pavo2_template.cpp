/*
 * Describes the Pavo2 page as a dialog template in dialog units. Each Add function pushes control
 * templates into tpl.controls, and Template calls them in a fixed order, which is also the order
 * of the controls. The control ids come from CPavo2Dlg, which ties each control to the page code.
 * The combo-box item orders match the indexes the page reads.
 */
#include "displays/pavo2_dlg.h"
#include "ui/template_label.h"
#include "ui/text.h"

namespace {

// --- Layout (dialog units) -----------------------------------------------------------
// The floor names with their sounds and the signals on the left; the fixed
// messages with their sounds, the sound buttons, the arrival chime, the
// floor code and what each input carries on the right; status and buttons
// at the bottom.
constexpr int kLeft = 7;
// The right column starts 6 units past the left column's end (7 + 214 = 221).
constexpr int kLeftWidth = 214;
constexpr int kRight = 227;
constexpr int kRightWidth = 288;
constexpr int kHalfWidth = 140;
// 227 + 140 + 6 = 373, where the Inputs box begins beside the half-width boxes.
constexpr int kRightHalf = kRight + kHalfWidth + 6;
// 227 + 288 + 7 = 522, which leaves a 7-unit right margin matching kLeft.
constexpr int kPageWidth = kRight + kRightWidth + 7;
constexpr int kPageHeight = 320;

using ui::Kind;
namespace S = ui::Style;
using Controls = std::vector<ui::ControlTemplate>;
using Dlg = CPavo2Dlg;

// Every field starts a new group and takes a tab stop.
constexpr unsigned kField = S::TabStop | S::Group;
// Single selection keeps GetFirstSelected meaningful, and ShowSelAlways keeps the selection
// visible while the focus is in the text boxes.
constexpr unsigned kList = kField | S::FullRowSelect | S::ShowSelAlways | S::SingleSel | S::VScroll;

void AddFloorNames(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "1. Floor names", kLeft, 4, kLeftWidth, 186});
    // The list spans y 16..166; the index, name box and Change button sit below it at y 172.
    c.push_back({Kind::ListView, Dlg::IDC_FLOOR_LIST, "", kLeft + 6, 16, kLeftWidth - 12, 150, kList});
    const int y = 172;
    c.push_back({Kind::StaticText, Dlg::IDC_FLOOR_INDEX, "00", kLeft + 6, y + 2, 12, 8});
    c.push_back({Kind::Edit, Dlg::IDC_FLOOR_NAME, "", kLeft + 20, y, 24, 12, kField | S::AlignCenter});
    // As the default button, Change is pressed by Enter.
    c.push_back({Kind::PushButton, Dlg::IDC_CHANGE, "&Change", kLeft + 48, y - 1, 50, 14, kField | S::DefaultButton});
}

void AddSignals(Controls& c) {
    const int x = kLeft + 6;
    const int w = kLeftWidth - 12;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "4. Signals", kLeft, 194, kLeftWidth, 86, S::Group});
    // The checkboxes are 14 units apart from 206 to 262; the last one ends at 272, inside the box
    // that ends at 280.
    c.push_back({Kind::CheckBox, Dlg::IDC_ARROWS, "Arrows", x, 206, 56, 10, kField});
    c.push_back({Kind::CheckBox, Dlg::IDC_CHIME, "Chime", x + 60, 206, 56, 10, kField});
    c.push_back({Kind::CheckBox, Dlg::IDC_AUTO_CHIME, "Automatic chime when arrows are displayed", x, 220, w, 10, kField});
    c.push_back({Kind::CheckBox, Dlg::IDC_BLINK, "Use one input signal to Blink display", x, 234, w, 10, kField});
    c.push_back({Kind::CheckBox, Dlg::IDC_TETRIS, "Tetris mode (using arrow signals)", x, 248, w, 10, kField});
    c.push_back({Kind::CheckBox, Dlg::IDC_LARGE_FONT, "Scroll text messages with large font", x, 262, w, 10, kField});
}

void AddFixedMessages(Controls& c) {
    const int x = kRight + 6;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "5. Fixed messages", kRight, 4, kRightWidth, 124});
    // The list ends at 104, just above the text row at 109; the box ends at 128.
    c.push_back({Kind::ListView, Dlg::IDC_FIXED_LIST, "", x, 16, kRightWidth - 12, 88, kList});
    ui::Label(c, "Text:", x, 109, 20);
    c.push_back({Kind::Edit, Dlg::IDC_FIXED_TEXT, "", x + 22, 109, 150, 12, kField});
    c.push_back({Kind::PushButton, Dlg::IDC_FIXED_CHANGE, "&Change", x + 176, 108, 50, 14, kField});
}

void AddSoundButtons(Controls& c) {
    const int x = kRight + 6;
    // Three 90-wide buttons spaced 94 apart start at x, x + 94 and x + 188; the third ends 284
    // units into the right column, within its 288.
    const int w = 90;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Sounds (double-click a row to choose a file)", kRight, 132, kRightWidth,
                 50});
    c.push_back({Kind::PushButton, Dlg::IDC_PLAY_SELECTED, "&Play selected sound", x, 144, w, 14, kField});
    c.push_back({Kind::PushButton, Dlg::IDC_PLAY_ALL, "Play all stored sounds", x + w + 4, 144, w, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_READ_SOUNDS, "Read Sounds", x + 2 * (w + 4), 144, w, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_EXPORT, "Selected sound -> file", x, 162, w, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_REMOVE, "Remove selected sound", x + w + 4, 162, w, 14, S::TabStop});
}

void AddChimeAndFloorCode(Controls& c) {
    const int x = kRight + 6;
    const int field = x + 66;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "2. Arrival chime", kRight, 186, kHalfWidth, 44, S::Group});
    c.push_back({Kind::Edit, Dlg::IDC_CHIME_TEXT, "", x, 197, 96, 12, kField | S::ReadOnly});
    c.push_back({Kind::Spin, Dlg::IDC_CHIME_SPIN, "", x + 96, 197, 10, 12});
    ui::Label(c, "Chime type:", x, 213, 60);
    // Index 1 is "EN81-70", which is kChimeEn81.
    c.push_back({Kind::ComboBox, Dlg::IDC_CHIME_TYPE, "", field, 213, 60, 60, kField | S::DropDownList,
                 {"3-Tone", "EN81-70"}});

    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "3. Floor code", kRight, 232, kHalfWidth, 48, S::Group});
    ui::Label(c, "Input type:", x, 244, 60);
    // The item order 0, 1, 2 matches kBinary, kGray and kDecimal.
    c.push_back({Kind::ComboBox, Dlg::IDC_INPUT_TYPE, "", field, 244, 60, 60, kField | S::DropDownList,
                 {"Binary", "Gray", "Decimal"}});
    ui::Label(c, "Number of floors:", x, 261, 60);
    c.push_back({Kind::Edit, Dlg::IDC_FLOORS, "", field, 261, 24, 12, kField | S::Number | S::AlignCenter});
}

void AddInputs(Controls& c) {
    // The box is 522 - 7 - 373 = 142 wide and runs from 186 to 280.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Inputs", kRightHalf, 186, kPageWidth - 7 - kRightHalf, 94, S::Group});
    // Eight rows 10 apart from y 197; the last starts at 267. "dbg" stays until ShowInputMap
    // writes the labels.
    for (int i = 0; i < static_cast<int>(pavo::kInputCount); ++i)
        c.push_back({Kind::StaticText, Dlg::IDC_INPUT_LABEL[i], "dbg", kRightHalf + 6, 197 + 10 * i,
                     kPageWidth - 7 - kRightHalf - 12, 8});
}

void AddStatusAndButtons(Controls& c) {
    const int y = 286;
    c.push_back({Kind::StatusLed, Dlg::IDC_STATUS_LED, ui::BitmapName(135), kLeft, y, 10, 10, S::Group});
    c.push_back({Kind::StaticText, Dlg::IDC_STATUS_TEXT, "", kLeft + 14, y + 1, 120, 8});
    c.push_back({Kind::StaticText, Dlg::IDC_SW_VERSION, "SW ver:", kLeft + 138, y + 1, 76, 8});
    c.push_back({Kind::ProgressBar, Dlg::IDC_PROGRESS, "", kRight, y, kRightWidth, 10});
    const int b = 300;
    c.push_back({Kind::PushButton, Dlg::IDC_READ, "&Read", kLeft, b, 50, 14, kField});
    c.push_back({Kind::PushButton, Dlg::IDC_WRITE, "&Write changes", kLeft + 54, b, 70, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_CLEAR, "Cl&ear", kLeft + 128, b, 50, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_SHOW_PRODUCT, "Show Product", kRight, b, 60, 14, S::TabStop});
    // Save sits at 522 - 7 - 56 = 459 and Open at 399, leaving a 4-unit gap between them.
    c.push_back({Kind::PushButton, Dlg::IDC_OPEN_FILE, "&Open file", kPageWidth - 7 - 116, b, 56, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_SAVE_FILE, "&Save to File", kPageWidth - 7 - 56, b, 56, 14, S::TabStop});
}

}  // namespace

// The page is 522 by 320 units, and the Add functions are called top to bottom within each column.
ui::DialogTemplate CPavo2Dlg::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = kPageWidth;
    tpl.height = kPageHeight;
    Controls& c = tpl.controls;
    AddFloorNames(c);
    AddSignals(c);
    AddFixedMessages(c);
    AddSoundButtons(c);
    AddChimeAndFloorCode(c);
    AddInputs(c);
    AddStatusAndButtons(c);
    return tpl;
}
