/*
 * Builds the Pavo1 page's dialog template in dialog units. Each Add function appends one area's
 * controls: floor names on the left; chime, input format, signals and K-Bus in the middle; text
 * messages with their input labels on the right; then identity, status and buttons. Template adds
 * them in that order. The control ids are the page's own, which is how CPavo1Dlg and the shared
 * page find the fields.
 */
#include "displays/pavo1_dlg.h"
#include "ui/text.h"

namespace {

// --- Layout (dialog units) -----------------------------------------------------------
// In the order a technician sets a display up: the floor names on the left
// with the name edit under the list; the arrival chime, the input format, the
// signals and the K-Bus in the middle; the text messages with the inputs that
// trigger them on the right; status and buttons at the bottom.
constexpr int kLeft = 7;
// Columns are 110, 186 and 200 wide with 6-unit gaps: 7 + 110 + 6 = 123 and 123 + 186 + 6 = 315.
constexpr int kLeftWidth = 110;
constexpr int kMiddle = 123;
constexpr int kMiddleWidth = 186;
constexpr int kRight = 315;
constexpr int kRightWidth = 200;
// A right margin of 7 matches the left one: 315 + 200 + 7 = 522.
constexpr int kPageWidth = kRight + kRightWidth + 7;
constexpr int kPageHeight = 298;

using ui::Kind;
namespace S = ui::Style;
using Controls = std::vector<ui::ControlTemplate>;
using Dlg = CPavo1Dlg;

// Each field starts its own group and is a tab stop.
constexpr unsigned kField = S::TabStop | S::Group;

void AddFloorNames(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "1. Floor names", kLeft, 4, kLeftWidth, 276});
    // The list runs from y 16 to 252, just above the name edit row at 259.
    c.push_back({Kind::ListView, Dlg::IDC_FLOOR_LIST, "", kLeft + 6, 16, kLeftWidth - 12, 236,
                 kField | S::FullRowSelect | S::ShowSelAlways | S::SingleSel | S::VScroll});
    const int y = 259;
    // Text of 8 units sits 2 lower to centre it beside the 12-unit edit.
    c.push_back({Kind::StaticText, Dlg::IDC_FLOOR_INDEX, "00", kLeft + 6, y + 2, 12, 8});
    c.push_back({Kind::Edit, Dlg::IDC_FLOOR_NAME, "", kLeft + 20, y, 24, 12, kField | S::AlignCenter});
    // As the default button, Change is what Enter triggers while a name is being typed.
    c.push_back({Kind::PushButton, Dlg::IDC_CHANGE, "&Change", kLeft + 48, y - 1, 50, 14, kField | S::DefaultButton});
}

void AddChimeAndInputs(Controls& c) {
    const int x = kMiddle + 8;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "2. Arrival chime", kMiddle, 4, kMiddleWidth, 32});
    // The chime text is read-only and changes only through the spin placed directly after it at x
    // + 96.
    c.push_back({Kind::Edit, Dlg::IDC_CHIME_TEXT, "", x, 17, 96, 12, kField | S::ReadOnly});
    c.push_back({Kind::Spin, Dlg::IDC_CHIME_SPIN, "", x + 96, 17, 10, 12});

    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "3. Input format", kMiddle, 40, kMiddleWidth, 48});
    c.push_back({Kind::RadioButton, Dlg::IDC_BINARY, "&Binary", x, 52, 100, 10, kField});
    // Only Binary carries the Group style, so the three radio buttons form one group, which
    // GetCheckedRadioButton and CheckRadioButton rely on.
    c.push_back({Kind::RadioButton, Dlg::IDC_GRAY, "&Gray code", x, 63, 100, 10});
    c.push_back({Kind::RadioButton, Dlg::IDC_ONE_PER_FLOOR, "&One floor / pin", x, 74, 100, 10});

    // The input labels end 8 units inside the group's right edge: 46 - 38 = 8.
    const int labels = kMiddle + kMiddleWidth - 46;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "4. Signals", kMiddle, 92, kMiddleWidth, 90, S::Group});
    c.push_back({Kind::CheckBox, Dlg::IDC_ARROWS, "Arrows", x, 104, 60, 10, kField});
    c.push_back({Kind::StaticText, Dlg::IDC_ARROWS_LABEL, "-", labels, 105, 38, 8, S::AlignRight});
    c.push_back({Kind::CheckBox, Dlg::IDC_CHIME, "Chime", x, 116, 60, 10, kField});
    c.push_back({Kind::StaticText, Dlg::IDC_CHIME_LABEL, "-", labels, 117, 38, 8, S::AlignRight});
    c.push_back({Kind::CheckBox, Dlg::IDC_AUTO_CHIME, "Automatic chime when arrows are displayed", x, 130, 172, 10, kField});
    c.push_back({Kind::CheckBox, Dlg::IDC_INVERTED, "Inverted input signals", x, 142, 172, 10, kField});
    c.push_back({Kind::CheckBox, Dlg::IDC_BLINK, "Use one input signal to Blink display", x, 154, 172, 10, kField});
    c.push_back({Kind::CheckBox, Dlg::IDC_TETRIS, "Tetris mode (using arrow signals)", x, 166, 172, 10, kField});

    // The K-Bus group spans y 186 to 246, below the signals group, which ends at 182.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "K-Bus (use only with serial bus)", kMiddle, 186, kMiddleWidth, 60, S::Group});
    c.push_back({Kind::CheckBox, Dlg::IDC_KBUS, "Use K-Bus Advanced mode", x, 198, 172, 10, kField});
    c.push_back({Kind::StaticText, Dlg::IDC_BUS_HIGH_LABEL, "Most Significant RS", x, 214, 84, 8});
    // The number style and the 24-unit width suit the two-digit addresses that Pavo1Settings
    // allows.
    c.push_back({Kind::Edit, Dlg::IDC_BUS_HIGH, "", x + 88, 212, 24, 12, kField | S::Number | S::AlignCenter});
    c.push_back({Kind::StaticText, Dlg::IDC_BUS_LOW_LABEL, "Least Significant RS", x, 229, 84, 8});
    c.push_back({Kind::Edit, Dlg::IDC_BUS_LOW, "", x + 88, 227, 24, 12, kField | S::Number | S::AlignCenter});
}

void AddTexts(Controls& c) {
    const int number = kRight + 7;
    const int text = kRight + 17;
    const int textWidth = 136;
    const int input = text + textWidth + 4;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "5. Text messages", kRight, 4, kRightWidth, 188, S::Group});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Text", text + 2, 15, 40, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Input", input, 15, 26, 8});
    // Row 10 is numbered "0".
    static const char* const kNumbers[pavo::kMaxTextCount] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int k = 0; k < static_cast<int>(pavo::kMaxTextCount); ++k) {
        // Rows are 16 units apart, so row 10 (k = 9) is at 170 and ends inside the group's bottom
        // at 192.
        const int y = 26 + 16 * k;
        c.push_back({Kind::StaticText, ui::IDC_STATIC, kNumbers[k], number, y + 2, 8, 8});
        c.push_back({Kind::Edit, Dlg::IDC_TEXT[k], "", text, y, textWidth, 12, kField});
        // Only the first kInputCount texts get an input label beside them.
        if (k < static_cast<int>(pavo::kInputCount))
            c.push_back({Kind::StaticText, Dlg::IDC_INPUT_LABEL[k], "-", input, y + 2, 24, 8});
    }
    // Beside texts 9 and 0, which have no input labels.
    c.push_back({Kind::Spin, Dlg::IDC_TEXT_SPIN, "", input + 6, 26 + 16 * 8, 10, 28, S::Group});
}

void AddIdentity(Controls& c) {
    // The header picture sits below the text messages group, which ends at 192.
    c.push_back({Kind::Picture, ui::IDC_STATIC, ui::BitmapName(Dlg::IDB_HEADER), kRight, 198, 100, 24, S::CenterImage | S::Group});
    c.push_back({Kind::StaticText, Dlg::IDC_SW_VERSION, "SW ver:", kRight + 2, 232, 90, 8});
    // The button is right-aligned with the text column: 315 + 200 - 60 = 455.
    c.push_back({Kind::PushButton, Dlg::IDC_SHOW_PRODUCT, "Show Product", kRight + kRightWidth - 60, 229, 60, 14,
                 kField});
}

void AddStatusAndButtons(Controls& c) {
    // The status row at 252 lies below the K-Bus group and above the buttons at 276.
    const int y = 252;
    c.push_back({Kind::StatusLed, Dlg::IDC_STATUS_LED, ui::BitmapName(135), kMiddle, y, 10, 10, S::Group});
    c.push_back({Kind::StaticText, Dlg::IDC_STATUS_TEXT, "", kMiddle + 14, y + 1, 96, 8});
    // The progress bar spans the full right column.
    c.push_back({Kind::ProgressBar, Dlg::IDC_PROGRESS, "", kRight, y, kRightWidth, 10});
    const int b = 276;
    c.push_back({Kind::PushButton, Dlg::IDC_READ, "&Read", kMiddle, b, 50, 14, kField});
    c.push_back({Kind::PushButton, Dlg::IDC_WRITE, "&Write", kMiddle + 55, b, 50, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_CLEAR, "Cl&ear", kMiddle + 110, b, 50, 14, S::TabStop});
    // The two file buttons are right-aligned: Save ends at 315 + 200 = 515, and Open ends 2 units
    // before Save.
    c.push_back({Kind::PushButton, Dlg::IDC_OPEN_FILE, "&Open file", kRight + kRightWidth - 114, b, 56, 14, S::TabStop});
    c.push_back({Kind::PushButton, Dlg::IDC_SAVE_FILE, "&Save to File", kRight + kRightWidth - 56, b, 56, 14, S::TabStop});
}

}  // namespace

// The page size comes from the column constants. Controls are appended area by area in this order.
ui::DialogTemplate CPavo1Dlg::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = kPageWidth;
    tpl.height = kPageHeight;
    Controls& c = tpl.controls;
    AddFloorNames(c);
    AddChimeAndInputs(c);
    AddTexts(c);
    AddIdentity(c);
    AddStatusAndButtons(c);
    return tpl;
}
