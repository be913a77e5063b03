#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace cli {

// Numbers and byte strings as a user types them on the command line; every
// malformed or out-of-range text raises UsageError naming what was wrong.
class NumberParser {
public:
    // Decimal or 0x-prefixed hexadecimal, at most maxValue.
    static std::uint32_t parse(std::string_view text, std::uint32_t maxValue, std::string_view what);

    // Hex digits in pairs, spaces allowed between bytes: "34 12", "3412".
    static std::vector<std::uint8_t> parseHexBytes(std::string_view text);
};

}  // namespace cli
