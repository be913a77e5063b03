#pragma once
#include <span>

#include "framework/setting_row.h"

// The settings of the Alto and Basso pages, one row each. They travel as
// the telephone's settings memory (PhoneImage), not under parameter ids; the
// rows bind the controls, give their limits, start values and labels.
std::span<const SettingRow> AltoSettings();
std::span<const SettingRow> BassoSettings();
