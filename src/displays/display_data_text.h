#pragma once
#include <string>
#include <vector>

#include "displays/pavo_protocol.h"

namespace pavo {

// One setting of the display data as a technician reads it; texts (floor
// names, messages) are marked so a front end can quote them.
struct DisplayDataLine {
    std::string label;
    std::string value;
    bool isText = false;
};

// The display data of a settings file (codec C's codes), setting by setting;
// `show` prints it and `diff` compares it by label.
std::vector<DisplayDataLine> DescribeDisplayData(const DisplayData& data);

}  // namespace pavo
