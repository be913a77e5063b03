#pragma once
#include <span>

#include "framework/setting_row.h"

// The Cantor Bus page's settings, one row each: the editors of the selected
// floor label and RS message, and the two triggers of the floor messages.
// The labels and RS messages themselves are the page's bus data
// (CantorBusData::Describe names them).
std::span<const SettingRow> CantorBusSettings();
