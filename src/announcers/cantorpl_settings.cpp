#include "announcers/cantorpl_settings.h"

#include "announcers/cantorpl_dlg.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using D = CCantorpl;

// In binding order, which settings files follow.
constexpr SettingRow kRows[] = {
    {.id = D::IDC_INPUT_TYPE, .kind = K::Choice, .encoding = E::Text, .label = "Input type", .start = "Binary"},
    {.id = D::IDC_FLOORS, .kind = K::Edit, .encoding = E::NumberText, .label = "Number of floors", .minimum = 1,
     .maximum = 255, .length = 3, .start = "15"},
    // The trigger radio group: 0 on change, 1 on input 9.
    {.id = D::IDC_TRIGGER_CHANGE, .kind = K::Radio, .encoding = E::Word, .label = "Trigg on change", .start = "0"},
};

}  // namespace

std::span<const SettingRow> CantorplSettings() { return kRows; }
