#pragma once
#include <span>

#include "framework/setting_row.h"

// The Pavo1 page's own settings, one row each: the K-Bus advanced mode and
// its two bus address bytes. The floor names, texts and signal flags travel
// in the display data (DescribeDisplayData names them).
std::span<const SettingRow> Pavo1Settings();
