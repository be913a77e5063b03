#pragma once
#include <span>

#include "framework/setting_row.h"

// The one setting of the New Product page.
std::span<const SettingRow> NewProductSettings();
