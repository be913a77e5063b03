/*
 * Converts the Ensa's settings between what the page shows and what travels: unit and value pairs,
 * alarm codes, summary input numbers, 32-bit values and the version words. ShowValue and ToWire
 * mirror each other, so a value that is read shows in a form that writes back as the same unit
 * code and value. Parsing accepts only digits inside surrounding blanks and rejects overflow digit
 * by digit.
 */
#include "phones/ensa_encoding.h"

#include <cstdio>

#include "phones/ensa_protocol.h"

namespace ensa {
namespace {

// Only spaces and tabs are trimmed.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Digits only, at least one, at most `maximum`.
std::optional<std::uint32_t> ParseNumber(std::string_view s, std::uint32_t maximum) {
    if (s.empty()) return std::nullopt;
    // The 64-bit accumulator is checked after every digit and never exceeds 0xFFFFFFFF, so n * 10
    // + 9 cannot overflow. Leading zeros pass: "007" gives 7.
    std::uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<unsigned>(c - '0');
        if (n > maximum) return std::nullopt;
    }
    return static_cast<std::uint32_t>(n);
}

// ASCII letters only.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::optional<ShownValue> ShowValue(std::uint8_t unitCode, std::uint32_t value) {
    switch (unitCode) {
        // kUnitNone ignores whatever value was sent and shows as 0 seconds.
        case kUnitNone: return ShownValue{Unit::Seconds, 0};
        case kUnitCounts: return ShownValue{Unit::Counts, value};
        case kUnitSeconds:
            // 120 seconds show as 2 minutes, 90 as 90 seconds; 0 stays in seconds because of the
            // 60 lower bound.
            if (value >= 60 && value % 60 == 0) return ShownValue{Unit::Minutes, value / 60};
            return ShownValue{Unit::Seconds, value};
        case kUnitAlarmBlocking: return ShownValue{Unit::AlarmBlocking, 0};
        default: return std::nullopt;
    }
}

std::optional<WireValue> ToWire(Unit unit, std::string_view valueText) {
    if (unit == Unit::AlarmBlocking) return WireValue{kUnitAlarmBlocking, 0};
    // The minutes limit keeps the later multiplication in range: 71582788 minutes is 4294967280
    // seconds.
    const auto v = ParseNumber(TrimBlanks(valueText), unit == Unit::Minutes ? kMaxMinutes : 0xFFFFFFFFu);
    if (!v) return std::nullopt;
    // Zero in any unit travels as kUnitNone, so it reads back as 0 seconds.
    if (*v == 0) return WireValue{kUnitNone, 0};
    switch (unit) {
        case Unit::Minutes: return WireValue{kUnitSeconds, *v * 60};
        case Unit::Counts: return WireValue{kUnitCounts, *v};
        default: return WireValue{kUnitSeconds, *v};
    }
}

std::string FormatCode(Code code) {
    if (code.letter == 0) return "";
    return static_cast<char>(code.letter) + std::to_string(code.number);
}

std::optional<Code> ParseCode(std::string_view text) {
    text = TrimBlanks(text);
    if (text.empty()) return Code{};
    if (!IsLetter(text.front())) return std::nullopt;
    const std::string_view digits = text.substr(1);
    // A letter alone means number 0: "B" gives letter B and number 0. "A102" gives letter A and
    // 102.
    const auto number = digits.empty() ? std::optional<std::uint32_t>(0) : ParseNumber(digits, 255);
    if (!number) return std::nullopt;
    return Code{static_cast<std::uint8_t>(text.front()), static_cast<std::uint8_t>(*number)};
}

std::uint8_t SummaryInputToWire(int entry) {
    if (entry < 0 || entry >= kSummaryEntryCount) return kSummaryNotUsed;
    // Entries 0 to 6 keep their numbers, and entries 7 and 8 skip input 7: entry 7 becomes 8
    // (door) and entry 8 becomes 9 (safety). Out-of-range entries become not used.
    return static_cast<std::uint8_t>(entry <= 6 ? entry : entry + 1);
}

std::optional<int> SummaryInputFromWire(std::uint8_t input) {
    if (input <= 6) return input;
    // 8 becomes entry 7 and 9 becomes entry 8, the reverse of SummaryInputToWire.
    if (input == kSummaryDoor || input == kSummarySafety) return input - 1;
    return std::nullopt;
}

std::array<std::uint8_t, 4> ValueBytes(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

std::uint32_t ValueFromBytes(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    // Each byte shifts in at the bottom, so longer input keeps its last four bytes and empty input
    // gives 0.
    for (std::uint8_t b : bytes) value = value << 8 | b;
    return value;
}

std::string SoftwareVersionText(std::uint16_t reply) {
    char text[40];
    // 0x0203 gives "SW version  2.3 ".
    std::snprintf(text, sizeof text, "SW version  %d.%d ", reply >> 8, reply & 0xFF);
    return text;
}

std::string HardwareVersionText(std::uint16_t reply) {
    char text[40];
    std::snprintf(text, sizeof text, "HW version  1.%d ", (reply & 0xFF) == 2 ? 1 : 0);
    return text;
}

std::string SoftwareDateText(std::uint16_t reply) {
    char text[40];
    // The top 4 bits, the next 4 bits and the low byte, each printed with at least two digits.
    std::snprintf(text, sizeof text, "SW date  %02d-%02d-%02d", reply >> 12, (reply >> 8) & 15, reply & 0xFF);
    return text;
}

}  // namespace ensa
