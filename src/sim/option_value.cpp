/*
 * Turns option text into numbers: a whole decimal or 0x-prefixed hexadecimal number up to a limit,
 * or a version packed with the major part in the high byte and the minor part in the low byte of
 * 16 bits.
 */
#include "sim/option_value.h"

#include <charconv>

namespace sim {

std::optional<std::uint32_t> parseNumber(std::string_view text, std::uint32_t limit) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Rejects empty text, signs, trailing characters such as "12a", and any value above limit.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > limit) return std::nullopt;
    return value;
}

std::optional<std::uint16_t> parseVersion(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        const auto version = parseNumber(text, 0xFFFF);
        if (!version) return std::nullopt;
        return static_cast<std::uint16_t>(*version);
    }
    const auto major = parseNumber(text.substr(0, dot), 0xFF);
    const auto minor = parseNumber(text.substr(dot + 1), 0xFF);
    if (!major || !minor) return std::nullopt;
    // "2.20" gives 2 << 8 | 20 = 0x0214; either part may also be hexadecimal, and a second dot
    // makes the minor part fail.
    return static_cast<std::uint16_t>(*major << 8 | *minor);
}

}  // namespace sim
