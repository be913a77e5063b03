#include "displays/pavo2_settings.h"

#include "displays/pavo2_dlg.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using D = CPavo2Dlg;

// Bound in this order after the base page's two flags: settings files list
// controls in that order.
constexpr SettingRow kRows[] = {
    {.id = D::IDC_INPUT_TYPE, .kind = K::Choice, .encoding = E::Text, .label = "Input type", .start = "Binary"},
    {.id = D::IDC_FLOORS, .kind = K::Edit, .encoding = E::NumberText, .label = "Number of floors", .maximum = 255,
     .length = 3, .start = "15"},
    {.id = D::IDC_CHIME_TYPE, .kind = K::Choice, .encoding = E::Text, .label = "Chime type", .start = "EN81-70"},
    {.id = D::IDC_LARGE_FONT, .kind = K::Check, .encoding = E::Word, .label = "Scroll text messages with large font",
     .start = "0"},
};

}  // namespace

std::span<const SettingRow> Pavo2Settings() { return kRows; }
