#pragma once
#include <span>

#include "framework/setting_row.h"

// The settings of the Corno's SMS page, one row each: every event's three
// destinations and its message, under the telephone's parameter ids.
std::span<const SettingRow> CornoSmsSettings();
