#pragma once
#include <string>
#include <vector>

#include "displays/pavo_protocol.h"
#include "framework/described_setting.h"

namespace pavo {

// The display data of a settings file (codec C's codes), setting by setting;
// `show` prints it and `diff` compares it by label.
std::vector<framework::DescribedSetting> DescribeDisplayData(const DisplayData& data);

}  // namespace pavo
