/*
 * Builds the dialog template of the parallel announcer page. It holds the shared announcer
 * controls with the caption "Fixed messages", then a floor-code group and a trigger group in the
 * settings area, then a column of eight input labels on the right.
 */
#include "announcers/announcer_template.h"
#include "announcers/cantorpl_dlg.h"

namespace {

using ui::Kind;
namespace S = ui::Style;
using Dlg = CCantorpl;
using namespace announcer_layout;
// Each bound settings field takes this style; the second trigger radio, which has no settings row,
// is left without it.
constexpr unsigned kField = S::TabStop | S::Group;

void AddSettings(std::vector<ui::ControlTemplate>& c) {
    const int x = kSettingsX + 8;
    const int y = kSettingsY;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Floor code", kSettingsX, y, 100, kSettingsHeight, S::Group});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Input type:", x, y + 14, 40, 8});
    // The items follow the order of CantorInputCode::Type, so the selection index is the type
    // value.
    c.push_back({Kind::ComboBox, Dlg::IDC_INPUT_TYPE, "", x + 42, y + 12, 44, 60, kField | S::DropDownList,
                 {"Binary", "Decimal", "Gray"}});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Number of floors:", x, y + 32, 60, 8});
    c.push_back({Kind::Edit, Dlg::IDC_FLOORS, "", x + 62, y + 30, 24, 12, kField | S::Number | S::AlignCenter});
    // The trigger group starts 6 units right of the 100-wide floor-code group and fills the rest
    // of the settings width.
    const int tx = kSettingsX + 106;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Trigger", tx, y, kSettingsWidth - 106, kSettingsHeight, S::Group});
    c.push_back({Kind::RadioButton, Dlg::IDC_TRIGGER_CHANGE, "Trigg on change", tx + 6, y + 14, 74, 10, kField});
    c.push_back({Kind::RadioButton, Dlg::IDC_TRIGGER_INPUT9, "Trigg on input 9", tx + 6, y + 28, 74, 10});
}

void AddInputs(std::vector<ui::ControlTemplate>& c) {
    const int x = kRightX + 6;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Inputs", kRightX, kRightY, kRightWidth, kRightHeight, S::Group});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Inputs on card:", x, kRightY + 12, 80, 8});
    // Each row sits 13 units below the one before, so the eighth label lands 117 units below the
    // group top; UpdateControls replaces the plain number with the label's input text.
    for (int i = 0; i < 8; ++i)
        c.push_back({Kind::StaticText, Dlg::IDC_INPUT_LABEL[i], std::to_string(i + 1), x, kRightY + 26 + 13 * i,
                     kRightWidth - 12, 8});
}

}  // namespace

ui::DialogTemplate CCantorpl::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = kPageWidth;
    tpl.height = kPageHeight;
    AddSharedControls(tpl.controls, "Fixed messages");
    AddSettings(tpl.controls);
    AddInputs(tpl.controls);
    return tpl;
}
