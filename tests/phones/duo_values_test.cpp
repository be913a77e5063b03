/*
 * Table-driven checks of DuoValues' conversions between what the page shows and the bytes the Duo
 * stores: digit strings both ways, coded choices with fallbacks for unknown codes, redial ticks,
 * and version and date texts. Each test loops over its rows and compares every one.
 */
#include "phones/duo_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phones/duo_protocol.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writing puts a per-parameter first byte (11, 91 and 1 in these rows) before one byte per
// character, with '*' as 10. An empty phone number becomes a single 0xFF, while an empty PIN
// becomes four zeros.
TEST(DuoValues, DigitStringsOneDigitPerByte) {
    struct Case {
        std::uint8_t param;
        const char* text;
        Bytes payload;
    } cases[] = {
        {duo::kPhone1, "0*5", {11, 0, 10, 5}},
        {duo::kPhone1, "", {11, 0xFF}},
        {duo::kPin, "", {91, 0, 0, 0, 0}},
        {duo::kPin, "5829", {91, 5, 8, 2, 9}},
        {duo::kP100Id, "12345678", {1, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) EXPECT_EQ(DuoValues::DigitStringPayload(c.param, c.text), c.payload) << c.text;

    // Reading stops at the first 0xFF, so {1, 2, 0xFF, 3} gives "12". No bytes give empty text, 10
    // reads back as '*', and zeros are digits rather than an end.
    struct Read {
        Bytes data;
        const char* text;
    } reads[] = {
        {{0, 10, 5}, "0*5"},
        {{0xFF}, ""},
        {{0xFF, 1, 2}, ""},
        {{}, ""},
        {{1, 2, 0xFF, 3}, "12"},
        {{0, 0, 0, 0}, "0000"},
    };
    for (const auto& r : reads) EXPECT_EQ(DuoValues::DigitStringText(r.data.data(), r.data.size()), r.text);
}

TEST(DuoValues, CodedChoicesBothWays) {
    // Output mode: Standard 0, EN81-70 3, Activate w DTMF 1; anything else reads Standard.
    const std::uint8_t modes[] = {0, 3, 1};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(DuoValues::OutputModeToDevice(index), modes[index]);
        EXPECT_EQ(DuoValues::OutputModeFromDevice(modes[index]), index);
    }
    EXPECT_EQ(DuoValues::OutputModeFromDevice(2), 0);
    EXPECT_EQ(DuoValues::OutputModeFromDevice(200), 0);

    // Supervision and test call types: P100 0, Q23 2, CPC 3; VOICE (1) reads P100.
    const std::uint8_t types[] = {0, 2, 3};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(DuoValues::ShortCallTypeToDevice(index), types[index]);
        EXPECT_EQ(DuoValues::ShortCallTypeFromDevice(types[index]), index);
    }
    EXPECT_EQ(DuoValues::ShortCallTypeFromDevice(1), 0);
}

// RedialTicks gives five ticks per unit and keeps the low byte, so 8 gives 40 and 99 gives 495 -
// 256 = 239. The software version prints the high byte and then the low byte as two digits, so
// 0x0305 gives 3.05.
TEST(DuoValues, RedialTicksAndVersionTexts) {
    EXPECT_EQ(DuoValues::RedialTicks(8), 40);
    EXPECT_EQ(DuoValues::RedialTicks(60), 44);  // 300 kept to 8 bits
    EXPECT_EQ(DuoValues::RedialTicks(99), 239);
    EXPECT_EQ(DuoValues::SoftwareVersionText(0x0305), "SW version 3.05");
    EXPECT_EQ(DuoValues::HardwareVersionText(0x1702), "HW version  2.0 ");
    EXPECT_EQ(DuoValues::SoftwareDateText(0x960F), "SW date  09-06-15");
}

}  // namespace
