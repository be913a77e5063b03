#pragma once
#include <span>

#include "framework/setting_row.h"

// The settings of the Duo page, one row each; a row's parameter id is the
// Duo's one-byte parameter number.
std::span<const SettingRow> DuoSettings();
