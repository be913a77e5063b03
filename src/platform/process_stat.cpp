/*
 * Finds the start time after the last ')', so blanks or parentheses in the command name cannot
 * shift fields.
 */
#include "platform/process_stat.h"

#include <sstream>

namespace platform {

std::string startTimeOfStatLine(std::string_view line) {
    const std::size_t close = line.rfind(')');
    if (close == std::string_view::npos) return {};
    std::istringstream fields{std::string(line.substr(close + 1))};
    std::string field;
    // The first token after ')' is field 3, the state, so counting from 3 reaches field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return field;
    return {};
}

}  // namespace platform
