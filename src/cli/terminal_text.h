#pragma once
#include <string>
#include <string_view>

namespace cli {

// The program's Latin-1 texts as a terminal shows them: UTF-8.
std::string terminalText(std::string_view latin1);

}  // namespace cli
