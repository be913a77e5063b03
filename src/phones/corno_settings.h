#pragma once
#include <span>

#include "framework/setting_row.h"

// The settings of the Corno page (not of its SMS page), one row each.
std::span<const SettingRow> CornoSettings();
