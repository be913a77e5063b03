/*
 * Takes the extension from the last dot, ignoring dots in directories: "a.b/c" has none.
 */
#include "cli/file_extension.h"

namespace cli {

std::string extensionOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot + 1);
}

}  // namespace cli
