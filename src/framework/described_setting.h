#pragma once
#include <string>

namespace framework {

// One setting of a page's own block (display data, announcer data) as a
// technician reads it: `show` prints it, `diff` compares by label. Texts
// (names, messages) are marked so a front end can quote them.
struct DescribedSetting {
    std::string label;
    std::string value;
    bool isText = false;
};

}  // namespace framework
