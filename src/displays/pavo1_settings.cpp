#include "displays/pavo1_settings.h"

#include "displays/pavo1_dlg.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using D = CPavo1Dlg;

// Bound in this order after the base page's two flags: settings files list
// controls in that order.
constexpr SettingRow kRows[] = {
    {.id = D::IDC_KBUS, .kind = K::Check, .encoding = E::Word, .label = "Use K-Bus Advanced mode", .start = "0"},
    {.id = D::IDC_BUS_HIGH, .kind = K::Edit, .encoding = E::NumberText, .label = "Most Significant RS",
     .maximum = pavo1::kMaxBusAddress, .length = 2, .start = "0"},
    {.id = D::IDC_BUS_LOW, .kind = K::Edit, .encoding = E::NumberText, .label = "Least Significant RS",
     .maximum = pavo1::kMaxBusAddress, .length = 2, .start = "0"},
};

}  // namespace

std::span<const SettingRow> Pavo1Settings() { return kRows; }
