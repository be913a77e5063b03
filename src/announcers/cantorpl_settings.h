#pragma once
#include <span>

#include "framework/setting_row.h"

// The Cantor page's settings, one row each: the floor code and the trigger.
// The sounds travel in the sound memory, not as settings.
std::span<const SettingRow> CantorplSettings();
