#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// Values of the virtual products' options (`simulate PRODUCT --NAME VALUE`).
namespace sim {

// A whole decimal or 0x-prefixed hexadecimal number up to limit.
std::optional<std::uint32_t> parseNumber(std::string_view text, std::uint32_t limit);
// A version "2.20" (major.minor, the minor in decimal as the pages show it)
// or a number such as 0x0214.
std::optional<std::uint16_t> parseVersion(std::string_view text);

}  // namespace sim
