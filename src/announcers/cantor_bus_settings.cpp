/*
 * Declares the Cantor Bus page's bound controls as a constant table of SettingRows and hands it
 * out as a span, from which the dialog builds its SettingControls. Each row names a control id,
 * its kind, its encoding and its label, and where given a maximum, a length and a start value; the
 * address rows are capped at kMaxAddress 63.
 */
#include "announcers/cantor_bus_settings.h"

#include "announcers/cantor_bus_dlg.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using D = CCantorBus;

// In binding order, which settings files follow.
constexpr SettingRow kRows[] = {
    {.id = D::IDC_FLOOR_LABEL, .kind = K::Edit, .encoding = E::FloorLabel, .label = "Floor label"},
    {.id = D::IDC_RS_ADDRESS, .kind = K::Edit, .encoding = E::NumberText, .label = "Address", .maximum = D::kMaxAddress,
     .length = 2},
    {.id = D::IDC_RS_BIT, .kind = K::Choice, .encoding = E::Text, .label = "Bit"},
    {.id = D::IDC_T1_ADDRESS, .kind = K::Edit, .encoding = E::NumberText, .label = "T1", .maximum = D::kMaxAddress,
     .length = 2, .start = "40"},
    {.id = D::IDC_T1_BIT, .kind = K::Choice, .encoding = E::Text, .label = "T1 RS-bit", .start = "1"},
    {.id = D::IDC_T2_OWN, .kind = K::Check, .encoding = E::Word, .label = "Own T2 trigger", .start = "0"},
    {.id = D::IDC_T2_ADDRESS, .kind = K::Edit, .encoding = E::NumberText, .label = "T2", .maximum = D::kMaxAddress,
     .length = 2, .start = "40"},
    {.id = D::IDC_T2_BIT, .kind = K::Choice, .encoding = E::Text, .label = "T2 RS-bit", .start = "1"},
};

}  // namespace

// The span views a namespace-scope constant array, so it stays valid for the whole program.
std::span<const SettingRow> CantorBusSettings() { return kRows; }
