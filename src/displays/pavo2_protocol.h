#pragma once
#include <cstdint>

#include "displays/pavo_protocol.h"

// The Pavo2 floor display beyond the shared display protocol: its
// identification, line rate and sound memory.
namespace pavo2 {

constexpr std::uint32_t kBaud = 115200;

// Identification (command 0x26): model 3, variant 1.
constexpr std::uint8_t kModel = 3;
constexpr std::uint8_t kVariant = 1;
constexpr std::uint16_t kIdentification = kModel << 8 | kVariant;

// The sound memory ends here; its index lies just below.
constexpr std::uint32_t kDataLimit = 1048576;

}  // namespace pavo2
