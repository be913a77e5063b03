/*
 * Builds the controls both announcer pages share, in dialog units, by appending ControlTemplate
 * entries to a vector the caller owns. AddSharedControls appends four groups in a fixed order: the
 * two message lists, the sound buttons, the device information and the bottom status and file row.
 * A page's own template then appends its controls after these. Every position hangs off the
 * header's layout constants, so the settings area below the sound buttons (from y 212) and the
 * right column below the information (from y 122) stay empty for the page.
 */
#include "announcers/announcer_template.h"

#include "announcers/dov_orovov_ova.h"
#include "ui/text.h"

namespace announcer_layout {

namespace {

using ui::Kind;
namespace S = ui::Style;
using D = DovOrovovOva;
// The first focusable control of each group carries kField, so it also starts a new control group;
// the rest of that group carry only S::TabStop.
constexpr unsigned kField = S::TabStop | S::Group;
// Both lists add single, full-row selection, a selection that stays visible without focus, and a
// vertical scroll bar to kField.
constexpr unsigned kList = kField | S::FullRowSelect | S::ShowSelAlways | S::SingleSel | S::VScroll;

// The floor box spans x 7 to 211, which leaves 6 units before kSettingsX 217; each list sits 6
// units inside its box, for example 13 + 192 = 205.
void AddLists(std::vector<ui::ControlTemplate>& c, const char* fixedTitle) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Floor messages", 7, 4, 204, 282});
    c.push_back({Kind::ListView, D::IDC_FLOOR_LIST, "", 13, 16, 192, 264, kList});
    // The fixed box ends at y 4 + 126 = 130, which leaves 4 units above the sound box at y 134.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, fixedTitle, kSettingsX, 4, kSettingsWidth, 126});
    c.push_back({Kind::ListView, D::IDC_FIXED_LIST, "", kSettingsX + 6, 16, kSettingsWidth - 12, 108, kList});
}

void AddSoundButtons(std::vector<ui::ControlTemplate>& c) {
    const int x = kSettingsX + 6;
    // Two columns with a 4-unit gap inside 6-unit margins: w = (190 - 16) / 2 = 87, x = 223 and x2
    // = 314, so the right column ends at 401, 6 units inside the box edge at 407.
    const int w = (kSettingsWidth - 16) / 2;
    const int x2 = x + w + 4;
    // The box ends at 134 + 74 = 208, 4 units above kSettingsY. Its three button rows step by 18
    // (146, 164, 182), and the last row ends at 196.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Sounds (double-click a row to choose a file)", kSettingsX, 134,
                 kSettingsWidth, 74});
    c.push_back({Kind::PushButton, D::IDC_PLAY_SELECTED, "&Play selected sound", x, 146, w, 14, kField});
    c.push_back({Kind::PushButton, D::IDC_PLAY_ALL, "Play all stored sounds", x2, 146, w, 14, S::TabStop});
    c.push_back({Kind::PushButton, D::IDC_STOP, "&Stop playing", x, 164, w, 14, S::TabStop});
    c.push_back({Kind::PushButton, D::IDC_READ_SOUNDS, "Read Sounds", x2, 164, w, 14, S::TabStop});
    c.push_back({Kind::PushButton, D::IDC_EXPORT, "Selected sound -> file", x, 182, w, 14, S::TabStop});
    c.push_back({Kind::PushButton, D::IDC_REMOVE, "Remove selected sound", x2, 182, w, 14, S::TabStop});
}

void AddInformation(std::vector<ui::ControlTemplate>& c) {
    // With kRightX 413 and width 102, the texts start at x 419 and are 90 wide. The box ends at 4
    // + 114 = 118, 4 units above kRightY 122.
    const int x = kRightX + 6;
    const int w = kRightWidth - 12;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Device", kRightX, 4, kRightWidth, 114, S::Group});
    c.push_back({Kind::StaticText, D::IDC_SW_TYPE, "SW type", x, 16, w, 8});
    c.push_back({Kind::StaticText, D::IDC_HW, "HW version", x, 27, w, 8});
    c.push_back({Kind::StaticText, D::IDC_SW, "SW version", x, 38, w, 8});
    c.push_back({Kind::StaticText, D::IDC_SW_DATE, "SW date", x, 49, w, 8});
    c.push_back({Kind::StaticText, D::IDC_MEM, "Memory size:", x, 60, w, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Memory used:", x, 74, 50, 8});
    c.push_back({Kind::StaticText, D::IDC_USAGE, "0%", x + 52, 74, 24, 8});
    // The bar sits at 413 + 102 - 18 = 497 and ends at 507, right of the percent text that ends at
    // 419 + 52 + 24 = 495. It spans y 70 to 98, the y of Show Product.
    c.push_back({Kind::ProgressBar, D::IDC_USAGE_BAR, "", kRightX + kRightWidth - 18, 70, 10, 28, S::Vertical});
    c.push_back({Kind::PushButton, D::IDC_SHOW_PRODUCT, "Show Product", x, 98, 60, 14, kField});
}

void AddStatusAndFiles(std::vector<ui::ControlTemplate>& c) {
    // Every column above ends at 286 (4 + 282, 212 + 74, 122 + 164), so the status row starts 6
    // units lower.
    const int y = 292;
    // The LED's text field holds a bitmap name instead of a caption.
    c.push_back({Kind::StatusLed, D::IDC_STATUS_LED, ui::BitmapName(135), 7, y, 10, 10, S::Group});
    c.push_back({Kind::StaticText, D::IDC_STATUS_TEXT, "", 21, y + 1, 130, 8});
    c.push_back({Kind::StaticText, D::IDC_FILE_NAME, "", 155, y + 1, 120, 8});
    // The bar runs from x 280 to the 7-unit right margin, 522 - 7 = 515, a width of 235.
    c.push_back({Kind::ProgressBar, D::IDC_PROGRESS, "", 280, y, kPageWidth - 7 - 280, 10});
    // Buttons at y 304 end at 318, inside the page height of 320.
    const int b = y + 12;
    c.push_back({Kind::PushButton, D::IDC_READ_CONFIG, "&Read config", 7, b, 60, 14, kField});
    c.push_back({Kind::PushButton, D::IDC_WRITE, "&Write config&&sound", 71, b, 80, 14, S::TabStop});
    c.push_back({Kind::PushButton, D::IDC_CLEAR_CONFIG, "Clear Config", 155, b, 60, 14, S::TabStop});
    // The two file buttons are right-aligned with a 4-unit gap: Open spans 391 to 451 and Save
    // spans 455 to 515.
    c.push_back({Kind::PushButton, D::IDC_OPEN_FILE, "&Open file", kPageWidth - 7 - 124, b, 60, 14, S::TabStop});
    c.push_back({Kind::PushButton, D::IDC_SAVE_FILE, "S&ave to file", kPageWidth - 7 - 60, b, 60, 14, S::TabStop});
}

}  // namespace

// Only appends and never clears `c`. The page-specific controls come after these entries.
void AddSharedControls(std::vector<ui::ControlTemplate>& c, const char* fixedTitle) {
    AddLists(c, fixedTitle);
    AddSoundButtons(c);
    AddInformation(c);
    AddStatusAndFiles(c);
}

}  // namespace announcer_layout
