/*
 * Picks the serial by-id directory: a non-empty environment override, else the standard path.
 */
#include "platform/serial_by_id.h"

#include <cstdlib>

namespace platform {

std::filesystem::path serialByIdDirectory() {
    if (const char* dir = std::getenv("VOKARA_SERIAL_BY_ID_DIR"); dir && *dir) return dir;
    return "/dev/serial/by-id";
}

}  // namespace platform
