#pragma once
#include <filesystem>

namespace platform {

// The directory of the stable serial device names (/dev/serial/by-id); tests
// and unusual systems point it elsewhere with VOKARA_SERIAL_BY_ID_DIR.
std::filesystem::path serialByIdDirectory();

}  // namespace platform
