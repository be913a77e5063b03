// The Ensa's values between page and wire.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "phones/ensa_encoding.h"
#include "phones/ensa_protocol.h"

namespace {

using ensa::Code;
using ensa::ShownValue;
using ensa::Unit;
using ensa::WireValue;

// Unit code 2 holds seconds and shows as minutes only when the value is a non-zero multiple of 60.
// Code 0 shows 0 in seconds whatever the value, code 1 shows counts as they are, and code 3 shows
// alarm blocking with its value dropped. Codes from 4 up have no display.
TEST(EnsaEncoding, ShowsTheTelephonesUnitCodeAndValue) {
    const struct {
        std::uint8_t unitCode;
        std::uint32_t value;
        std::optional<ShownValue> shown;
    } cases[] = {
        {2, 90, ShownValue{Unit::Seconds, 90}},  // not whole minutes: stays in seconds
        {2, 59, ShownValue{Unit::Seconds, 59}},
        {2, 60, ShownValue{Unit::Minutes, 1}},
        {2, 120, ShownValue{Unit::Minutes, 2}},
        {2, 0, ShownValue{Unit::Seconds, 0}},
        {2, 0xFFFFFFFF, ShownValue{Unit::Seconds, 0xFFFFFFFF}},
        {0, 77, ShownValue{Unit::Seconds, 0}},
        {1, 10000, ShownValue{Unit::Counts, 10000}},
        {1, 0, ShownValue{Unit::Counts, 0}},
        {3, 5, ShownValue{Unit::AlarmBlocking, 0}},
        {4, 5, std::nullopt},
        {255, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ensa::ShowValue(c.unitCode, c.value), c.shown) << int(c.unitCode) << " " << c.value;
}

// In the reverse direction, minutes are multiplied by 60, and a zero in seconds, minutes or counts
// becomes unit code 0 with value 0. Alarm blocking ignores its text, and spaces around the number
// are trimmed. 71582788 minutes is the largest that fits, at 4294967280 s.
TEST(EnsaEncoding, WritesTheShownUnitAndValueText) {
    const struct {
        Unit unit;
        const char* text;
        std::optional<WireValue> wire;
    } cases[] = {
        {Unit::Minutes, "2", WireValue{2, 120}},
        {Unit::Seconds, "90", WireValue{2, 90}},
        {Unit::Counts, "10000", WireValue{1, 10000}},
        {Unit::Counts, "0", WireValue{0, 0}},
        {Unit::Minutes, "0", WireValue{0, 0}},
        {Unit::Seconds, "00", WireValue{0, 0}},
        {Unit::Seconds, " 5 ", WireValue{2, 5}},
        {Unit::AlarmBlocking, "", WireValue{3, 0}},
        {Unit::AlarmBlocking, "55", WireValue{3, 0}},
        {Unit::Seconds, "4294967295", WireValue{2, 0xFFFFFFFF}},
        {Unit::Minutes, "71582788", WireValue{2, 71582788u * 60}},
        // Refused: no number, or one the 32-bit value cannot hold.
        {Unit::Minutes, "71582789", std::nullopt},
        {Unit::Counts, "4294967296", std::nullopt},
        {Unit::Seconds, "", std::nullopt},
        {Unit::Seconds, "1.5", std::nullopt},
        {Unit::Seconds, "-1", std::nullopt},
        {Unit::Seconds, "1 0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ensa::ToWire(c.unit, c.text), c.wire) << static_cast<int>(c.unit) << " \"" << c.text << "\"";
}

// Round trip across the minute boundaries: 60 and 120 show as minutes and come back as the same
// seconds, while 61 and 119 stay in seconds.
TEST(EnsaEncoding, WhatIsReadIsWrittenBackUnchanged) {
    for (std::uint32_t seconds : {1u, 59u, 60u, 61u, 90u, 119u, 120u, 3600u, 3601u, 0xFFFFFFFFu}) {
        const auto shown = ensa::ShowValue(ensa::kUnitSeconds, seconds);
        ASSERT_TRUE(shown);
        EXPECT_EQ(ensa::ToWire(shown->unit, std::to_string(shown->value)), (WireValue{ensa::kUnitSeconds, seconds}))
            << seconds;
    }
}

// A zero letter shows as an empty code whatever the number. Parsing takes one letter and an
// optional number up to 255, allowing leading zeros and surrounding spaces, and empty text gives
// Code{}.
TEST(EnsaEncoding, Codes) {
    const struct {
        Code code;
        const char* text;
    } shown[] = {{{'A', 102}, "A102"}, {{'A', 5}, "A5"}, {{'Z', 255}, "Z255"}, {{'b', 0}, "b0"}, {{0, 0}, ""}, {{0, 7}, ""}};
    for (const auto& c : shown) EXPECT_EQ(ensa::FormatCode(c.code), c.text);

    const struct {
        const char* text;
        std::optional<Code> code;
    } parsed[] = {
        {"A108", Code{'A', 108}}, {"A007", Code{'A', 7}}, {"A", Code{'A', 0}}, {" B12 ", Code{'B', 12}},
        {"", Code{}},             {"A256", std::nullopt}, {"1A", std::nullopt},  {"AB1", std::nullopt},
        {"A-1", std::nullopt},
    };
    for (const auto& c : parsed) EXPECT_EQ(ensa::ParseCode(c.text), c.code) << '"' << c.text << '"';
}

// Combo entries 0 to 6 equal their wire values, and entries 7 and 8 skip wire 7. Wire 7 has no
// entry, and neither does wire 10.
TEST(EnsaEncoding, SummaryInputsSkipInputSeven) {
    const std::vector<std::uint8_t> wire = {0, 1, 2, 3, 4, 5, 6, 8, 9};  // by combo entry
    for (int entry = 0; entry < ensa::kSummaryEntryCount; ++entry) {
        EXPECT_EQ(ensa::SummaryInputToWire(entry), wire[entry]) << entry;
        EXPECT_EQ(ensa::SummaryInputFromWire(wire[entry]), entry) << entry;
    }
    EXPECT_EQ(ensa::SummaryInputFromWire(7), std::nullopt);
    EXPECT_EQ(ensa::SummaryInputFromWire(10), std::nullopt);
}

// Shorter byte runs fill the low end, so {0x01, 0x2C} gives 300. With five bytes the first one
// drops out, which gives 0x100.
TEST(EnsaEncoding, ValuesAreBigEndian) {
    EXPECT_EQ(ensa::ValueBytes(0x01020304), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    const struct {
        std::vector<std::uint8_t> bytes;
        std::uint32_t value;
    } cases[] = {{{1, 2, 3, 4}, 0x01020304}, {{}, 0}, {{0x12}, 0x12}, {{0x01, 0x2C}, 300}, {{9, 0, 0, 1, 0}, 0x00000100}};
    for (const auto& c : cases) EXPECT_EQ(ensa::ValueFromBytes(c.bytes), c.value);
}

// The software version prints the high and low bytes as decimals, so 0x0A0C gives 10.12. The
// hardware text ignores the high byte here, as 0x0002 and 0x0302 show. The date prints the top two
// nibbles and then the low byte, so 0x9B17 gives 09-11-23.
TEST(EnsaEncoding, VersionTexts) {
    EXPECT_EQ(ensa::SoftwareVersionText(0x0104), "SW version  1.4 ");
    EXPECT_EQ(ensa::SoftwareVersionText(0x0A0C), "SW version  10.12 ");
    EXPECT_EQ(ensa::HardwareVersionText(0x0002), "HW version  1.1 ");
    EXPECT_EQ(ensa::HardwareVersionText(0x0302), "HW version  1.1 ");
    EXPECT_EQ(ensa::HardwareVersionText(0x0001), "HW version  1.0 ");
    EXPECT_EQ(ensa::SoftwareDateText(0x9B17), "SW date  09-11-23");
    EXPECT_EQ(ensa::SoftwareDateText(0xFFFF), "SW date  15-15-255");
}

}  // namespace
