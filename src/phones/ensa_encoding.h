#pragma once
// The Ensa's values as the page shows them and as they travel: units and
// values, alarm codes, summary input numbers, the 32-bit values and the
// version words.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ensa {

// Position in an item's unit radio group.
enum class Unit : std::uint16_t { Minutes = 0, Seconds = 1, Counts = 2, AlarmBlocking = 3 };

// An item's value as the telephone holds it.
struct WireValue {
    std::uint8_t unitCode = 0;
    std::uint32_t value = 0;
    bool operator==(const WireValue&) const = default;
};

// An item's value as the page shows it.
struct ShownValue {
    Unit unit = Unit::Seconds;
    std::uint32_t value = 0;
    bool operator==(const ShownValue&) const = default;
};

// The largest number of minutes whose seconds still fit the 32-bit value.
inline constexpr std::uint32_t kMaxMinutes = 0xFFFFFFFFu / 60;

// How the page shows the telephone's unit code and value. Seconds that are
// a whole number of minutes (60 and more) show in minutes, any others in
// seconds, so what is read is written back unchanged. nullopt: a unit code
// the page has no unit for.
std::optional<ShownValue> ShowValue(std::uint8_t unitCode, std::uint32_t value);

// What the page writes for a unit and a value text: alarm blocking and the
// value 0 carry no value; minutes go as seconds. nullopt: the text is not a
// whole number (blanks around it aside) or does not fit the 32-bit value.
std::optional<WireValue> ToWire(Unit unit, std::string_view valueText);

// An alarm code: a letter and a number; letter 0 is no code.
struct Code {
    std::uint8_t letter = 0;
    std::uint8_t number = 0;
    bool operator==(const Code&) const = default;
};

// "A102" for A and 102; empty for no code.
std::string FormatCode(Code code);
// A letter followed by a number 0 to 255 (none: 0); empty is no code.
// nullopt for anything else.
std::optional<Code> ParseCode(std::string_view text);

// The summary alarm combo boxes list "Not Used", inputs 1 to 6 and the two
// circuits; the telephone also numbers input 7, which they cannot show.
inline constexpr int kSummaryEntryCount = 9;
std::uint8_t SummaryInputToWire(int entry);
// The combo box entry for the telephone's number; nullopt for input 7 and
// for numbers the telephone does not define.
std::optional<int> SummaryInputFromWire(std::uint8_t input);

// Values travel big-endian; a reply of another length than 4 is read as a
// big-endian number of its own length (longer ones keep their last 4 bytes).
std::array<std::uint8_t, 4> ValueBytes(std::uint32_t value);
std::uint32_t ValueFromBytes(std::span<const std::uint8_t> bytes);

// The identity lines as the page shows them.
std::string SoftwareVersionText(std::uint16_t reply);
std::string HardwareVersionText(std::uint16_t reply);
std::string SoftwareDateText(std::uint16_t reply);

}  // namespace ensa
