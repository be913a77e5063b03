#pragma once
#include <string>

namespace cli {

// The extension of a file name, without the dot; empty for none.
std::string extensionOf(const std::string& path);

}  // namespace cli
