#pragma once
#include <string>

class CBoundValue;

namespace compare {

// A control's value as its page shows it; texts (edits, text lists) quoted,
// so one value stays on one line.
std::string shownValue(CBoundValue& control);

}  // namespace compare
