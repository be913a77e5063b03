#pragma once
#include <string>
#include <string_view>

namespace platform {

// The start time (field 22) of a /proc/PID/stat line, as written there;
// empty when the line does not have one. The command name (field 2) may
// itself hold blanks and parentheses.
std::string startTimeOfStatLine(std::string_view line);

}  // namespace platform
