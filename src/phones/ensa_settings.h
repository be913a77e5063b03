#pragma once
#include <span>

#include "framework/setting_row.h"

// The settings of the Ensa page, one row each, with what Set Default puts
// in as their start values (the page itself starts empty). They travel item
// by item with the telephone's own commands, not under parameter ids.
std::span<const SettingRow> EnsaSettings();
