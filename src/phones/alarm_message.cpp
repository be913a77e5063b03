/*
 * Builds the seven-byte alarm message of the service alarm test from the fields of an
 * AlarmMessage, and turns a telephone status code into its log line. Bytes clamps every field into
 * what the message can carry, gets the position's range and value from RangeOf, and ends the
 * message with a check byte over the first six bytes.
 */
#include "phones/alarm_message.h"

#include <algorithm>

namespace {

struct PositionRange {
    std::uint8_t range;
    std::uint8_t value;
};

// Clamping first means the branches only ever see 0..25500. For example, 200 gives range 1 and
// value 200 outside the floor zone, 1234 gives range 2 and value 123 (the last digit is dropped),
// 2600 gives range 3 and value 26, and 25500 gives range 3 and value 255.
PositionRange RangeOf(int p, bool floorZone) {
    p = std::clamp(p, 0, AlarmMessage::kMaxPosition);
    if (p <= 255) return {static_cast<std::uint8_t>(floorZone ? 0 : 1), static_cast<std::uint8_t>(p)};
    // 2551..2555 belong to no range of the telephone; in tens they round to 255.
    if (p <= 2555) return {2, static_cast<std::uint8_t>(std::min(p / 10, 255))};
    return {3, static_cast<std::uint8_t>(p / 100)};
}

}  // namespace

std::array<std::uint8_t, basso::kAlarmMessageSize> AlarmMessage::Bytes() const {
    // Padded so that an empty or one-character code still gives the defaults.
    const std::string c = code + "  ";
    // A character outside the allowed range falls back to the default rather than failing; for
    // example, code "z9" gives letter 'A' and number 9.
    const char letter = c[0] >= 'A' && c[0] <= 'Z' ? c[0] : 'A';
    const std::uint8_t number = c[1] >= '1' && c[1] <= '9' ? static_cast<std::uint8_t>(c[1] - '0') : 1;
    const PositionRange pos = RangeOf(position, floorZone);
    // The floor is clamped to 0..15 so that floor << 4 fills bits 4-7 and cannot spill out of the
    // flags byte.
    const int floor = std::clamp(floorIndex, 0, kFloors - 1);
    std::array<std::uint8_t, basso::kAlarmMessageSize> m{
        user ? basso::kAlarmUser : basso::kAlarmSupervision,
        basso::kAlarmDataLength,
        static_cast<std::uint8_t>(letter),
        number,
        static_cast<std::uint8_t>((below ? 1 : 0) | pos.range << 1 | (moving ? 8 : 0) | floor << 4),
        pos.value,
        0xFF,
    };
    // The loop runs over indexes 0..5, so m[6] starts at 0xFF and ends up as 0xFF XOR bytes 0..5.
    for (int i = 0; i < basso::kAlarmMessageSize - 1; ++i) m[6] ^= m[static_cast<std::size_t>(i)];
    return m;
}

std::string AlarmMessage::LogLine(std::uint8_t status) {
    switch (status) {
        case basso::kStatusNone: return "";
        case basso::kStatusTimeOut: return "<000> Time Out\r\n";
        case basso::kStatusStandard: return "<128> Msg Standard\r\n";
        case basso::kStatusSpecial: return "<129> Msg Special\r\n";
        case basso::kStatusAccepted: return "<130> Msg Accepted\r\n";
        case basso::kStatusLineBusy: return "<131> Err Line Busy\r\n";
        case basso::kStatusMessageLength: return "<132> Err Message Length\r\n";
        case basso::kStatusNoNumber: return "<133> Err No Number\r\n";
        case basso::kStatusNoLine: return "<134> Err No Line\r\n";
        case basso::kStatusNoAnswer: return "<135> Err No Answer\r\n";
        case basso::kStatusTransmittedOk: return "<136> Msg Transmited OK\r\n";
        case basso::kStatusNoTransmission: return "<137> Err No Transmission\r\n";
        default: return "<000> Unknown\r\n";
    }
}
