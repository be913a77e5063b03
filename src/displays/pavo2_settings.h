#pragma once
#include <span>

#include "framework/setting_row.h"

// The Pavo2 page's own settings, one row each: the floor code (input type
// and number of floors), the chime type and the large scrolling font. The
// floor names, fixed texts and signal flags travel in the display data
// (DescribeDisplayData names them).
std::span<const SettingRow> Pavo2Settings();
