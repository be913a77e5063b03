/*
 * Turns command-line text into bounded numbers and byte lists; both use one hex-digit reader that
 * ignores letter case.
 */
#include "cli/number_parser.h"

#include <cctype>
#include <string>

#include "cli/usage_error.h"

namespace cli {
namespace {

// Gives the digit's value 0..15, or -1 for any other character; callers compare it with the base.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::uint32_t NumberParser::parse(std::string_view text, std::uint32_t maxValue, std::string_view what) {
    const std::string shown(text);
    const std::string name(what);
    unsigned base = 10;
    std::string_view digits = text;
    // The prefix needs at least one digit after it, so "0x" alone stays base 10 and then fails on
    // the "x".
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty()) throw UsageError(name + ": \"" + shown + "\" is not a number");
    std::uint64_t value = 0;
    for (char c : digits) {
        int d = hexDigit(c);
        if (d < 0 || static_cast<unsigned>(d) >= base)
            throw UsageError(name + ": \"" + shown + "\" is not a number (decimal, or hexadecimal with 0x)");
        value = value * base + static_cast<unsigned>(d);
        // Checked after every digit, so a long string stops before the 64-bit value can overflow.
        // With maxValue 255, "300" goes 3, 30, 300 and fails at 300.
        if (value > maxValue)
            throw UsageError(name + ": " + shown + " is too large (at most " + std::to_string(maxValue) + ")");
    }
    return static_cast<std::uint32_t>(value);
}

std::vector<std::uint8_t> NumberParser::parseHexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (char c : text) {
        // A space or tab may fall only between pairs, so "3 4" counts as a lone digit.
        if (c == ' ' || c == '\t') {
            if (high >= 0) throw UsageError("HEXBYTES: \"" + std::string(text) + "\" has a lone hex digit");
            continue;
        }
        int d = hexDigit(c);
        if (d < 0) throw UsageError("HEXBYTES: '" + std::string(1, c) + "' is not a hex digit");
        if (high < 0) {
            high = d;
        } else {
            // The pair is joined high nibble first, e.g. "3" and "4" give 0x34.
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | d));
            high = -1;
        }
    }
    if (high >= 0) throw UsageError("HEXBYTES: \"" + std::string(text) + "\" has a lone hex digit");
    if (bytes.size() > 255) throw UsageError("HEXBYTES: a long frame carries at most 255 data bytes");
    return bytes;
}

}  // namespace cli
