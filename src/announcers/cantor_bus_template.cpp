/*
 * Builds the Cantor Bus page's dialog template. It appends the shared announcer controls, with the
 * fixed list titled for RS messages, then the editors for the selected label and RS message in the
 * settings area, then the trigger fields in the right column. The positions come from the layout
 * constants, so the controls fill the spaces the shared layout leaves.
 */
#include "announcers/announcer_template.h"
#include "announcers/cantor_bus_dlg.h"

namespace {

using ui::Kind;
namespace S = ui::Style;
using Dlg = CCantorBus;
using namespace announcer_layout;
constexpr unsigned kField = S::TabStop | S::Group;
// The choices 1 to 4 match the dialog's index mapping, where index = bit - 1.
const std::vector<std::string> kBits{"1", "2", "3", "4"};

void AddSelectedRows(std::vector<ui::ControlTemplate>& c) {
    const int x = kSettingsX + 8;
    const int y = kSettingsY;
    // The settings area is split in two: the floor box spans 217 to 303, and the RS box starts at
    // rx = 309 and is 190 - 92 = 98 wide, so it ends at the area's right edge at 407.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Selected floor", kSettingsX, y, 86, kSettingsHeight, S::Group});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Floor label:", x, y + 16, 40, 8});
    c.push_back({Kind::Edit, Dlg::IDC_FLOOR_LABEL, "", x + 44, y + 14, 20, 12, kField | S::AlignCenter});
    c.push_back({Kind::PushButton, Dlg::IDC_APPLY_LABEL, "Apply", x + 28, y + 32, 36, 14, S::TabStop});
    const int rx = kSettingsX + 92;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Selected RS message", rx, y, kSettingsWidth - 92, kSettingsHeight,
                 S::Group});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Address:", rx + 8, y + 16, 34, 8});
    c.push_back({Kind::Edit, Dlg::IDC_RS_ADDRESS, "", rx + 44, y + 14, 22, 12, kField | S::Number | S::AlignCenter});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Bit:", rx + 8, y + 34, 34, 8});
    c.push_back({Kind::ComboBox, Dlg::IDC_RS_BIT, "", rx + 44, y + 32, 26, 60, kField | S::DropDownList, kBits});
    c.push_back({Kind::PushButton, Dlg::IDC_APPLY_RS, "Apply", rx + 44, y + 50, 36, 14, S::TabStop});
}

void AddTriggers(std::vector<ui::ControlTemplate>& c) {
    const int x = kRightX + 8;
    const int y = kRightY;
    // The box spans y 122 to 206 inside the right column, which ends at 286. Its fields start at x
    // = 421.
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Trigger for floor messages", kRightX, y, kRightWidth, 84, S::Group});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "RS-Address", x + 16, y + 12, 40, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "RS-bit", x + 58, y + 12, 26, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "T1:", x, y + 26, 16, 8});
    c.push_back({Kind::Edit, Dlg::IDC_T1_ADDRESS, "", x + 16, y + 24, 24, 12, kField | S::Number | S::AlignCenter});
    c.push_back({Kind::ComboBox, Dlg::IDC_T1_BIT, "", x + 58, y + 24, 28, 60, kField | S::DropDownList, kBits});
    // The checkbox sits between the T1 and T2 rows, whose enable state it drives.
    c.push_back({Kind::CheckBox, Dlg::IDC_T2_OWN, "Own T2 trigger", x, y + 42, 86, 10, kField});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "T2:", x, y + 60, 16, 8});
    c.push_back({Kind::Edit, Dlg::IDC_T2_ADDRESS, "", x + 16, y + 58, 24, 12, kField | S::Number | S::AlignCenter});
    c.push_back({Kind::ComboBox, Dlg::IDC_T2_BIT, "", x + 58, y + 58, 28, 60, kField | S::DropDownList, kBits});
}

}  // namespace

ui::DialogTemplate CCantorBus::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = kPageWidth;
    tpl.height = kPageHeight;
    // The shared controls are appended first, and the page's own controls follow them.
    AddSharedControls(tpl.controls, "RS messages (fixed)");
    AddSelectedRows(tpl.controls);
    AddTriggers(tpl.controls);
    return tpl;
}
