#pragma once
#include <string>
#include <string_view>

namespace compare {

// A text in double quotes, with quotes, backslashes and control characters
// escaped, so one value stays on one line.
std::string quotedText(std::string_view text);

}  // namespace compare
