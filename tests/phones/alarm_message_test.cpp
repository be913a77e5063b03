// The service alarm test's message and its log lines.
#include <gtest/gtest.h>

#include <vector>

#include "phones/alarm_message.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the message's encoding into a vector, so EXPECT_EQ can compare it with a byte list and
// print both sides on failure.
Bytes Of(const AlarmMessage& m) {
    const auto b = m.Bytes();
    return Bytes(b.begin(), b.end());
}

// The expected check byte is 0xFF XORed with every byte except the last, which is where the
// message holds it. On an empty vector the loop never runs and 0xFF comes back.
std::uint8_t Check(const Bytes& b) {
    std::uint8_t c = 0xFF;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) c ^= b[i];
    return c;
}

TEST(AlarmMessage, WorkedExample) {
    AlarmMessage m;
    m.code = "B7";
    m.floorIndex = 2;
    m.position = 300;
    m.moving = true;
    m.below = true;
    m.user = true;
    EXPECT_EQ(Of(m), (Bytes{0x81, 0x04, 0x42, 0x07, 0x2D, 0x1E, 0x0C}));
}

// With default fields the code falls back to 'A' 1. The check byte is written out as 0xFF XOR the
// six bytes before it.
TEST(AlarmMessage, OpeningValuesMakeASupervisionCall) {
    EXPECT_EQ(Of(AlarmMessage{}), (Bytes{0x80, 0x04, 'A', 1, 0x02, 250, static_cast<std::uint8_t>(0xFF ^ 0x80 ^ 0x04 ^ 'A' ^ 1 ^ 0x02 ^ 250)}));
}

// Inside the floor zone, 0..255 is range 0; outside it the same span is range 1. Range 2 counts
// tens up to 2555, so 256 gives 25, and range 3 counts hundreds. The value sits in byte 5 and the
// range in bits 1 and 2 of byte 4.
TEST(AlarmMessage, PositionRanges) {
    struct Case {
        int position;
        bool floorZone;
        std::uint8_t range, value;
    };
    for (const Case& c : {
             Case{0, true, 0, 0}, Case{255, true, 0, 255}, Case{0, false, 1, 0}, Case{255, false, 1, 255},
             Case{256, false, 2, 25}, Case{256, true, 2, 25}, Case{2550, false, 2, 255},
             Case{2551, false, 2, 255}, Case{2555, false, 2, 255},  // between the ranges: 255 in tens
             Case{2556, false, 3, 25}, Case{25500, false, 3, 255},
             Case{-5, false, 1, 0}, Case{30000, false, 3, 255},  // outside: the nearest end
         }) {
        AlarmMessage m;
        m.position = c.position;
        m.floorZone = c.floorZone;
        const Bytes b = Of(m);
        EXPECT_EQ((b[4] >> 1) & 3, c.range) << c.position;
        EXPECT_EQ(b[5], c.value) << c.position;
        EXPECT_EQ(b[6], Check(b)) << c.position;
    }
}

// The letter must be uppercase and the digit must be 1..9, and each falls back on its own: "b7"
// keeps 7 with 'A', "B0" keeps B with 1, and anything after the second character is ignored.
TEST(AlarmMessage, ErrorCodeFallsBackToA1) {
    struct Case {
        const char* code;
        std::uint8_t letter, number;
    };
    for (const Case& c : {Case{"Z9", 'Z', 9}, Case{"b7", 'A', 7}, Case{"B0", 'B', 1}, Case{"", 'A', 1},
                          Case{"C", 'C', 1}, Case{"7B", 'A', 1}, Case{"D5xyz", 'D', 5}}) {
        AlarmMessage m;
        m.code = c.code;
        const Bytes b = Of(m);
        EXPECT_EQ(b[2], c.letter) << c.code;
        EXPECT_EQ(b[3], c.number) << c.code;
    }
}

// Byte 4 holds the floor index in its high nibble and the range in bits 1 and 2, so floor 15 with
// range 1 gives 0xF2. Floor zone plus below gives range 0 with bit 0 set, 0xF1. Moving then sets
// bit 3, and floor 0 leaves 0x09.
TEST(AlarmMessage, FlagBits) {
    AlarmMessage m;
    m.floorIndex = 15;
    m.position = 100;
    EXPECT_EQ(Of(m)[4], 0xF2);
    m.floorZone = true;
    m.below = true;
    EXPECT_EQ(Of(m)[4], 0xF1);
    m.moving = true;
    m.floorIndex = 0;
    EXPECT_EQ(Of(m)[4], 0x09);
}

// Statuses 128 to 137 each have their own text. Status 0 gives an empty line, 1 gives a time-out
// under <000>, and every other value gives Unknown, also under <000>.
TEST(AlarmMessage, LogLines) {
    struct Case {
        int status;
        const char* line;
    };
    for (const Case& c : {
             Case{0, ""}, Case{1, "<000> Time Out\r\n"}, Case{128, "<128> Msg Standard\r\n"},
             Case{129, "<129> Msg Special\r\n"}, Case{130, "<130> Msg Accepted\r\n"},
             Case{131, "<131> Err Line Busy\r\n"}, Case{132, "<132> Err Message Length\r\n"},
             Case{133, "<133> Err No Number\r\n"}, Case{134, "<134> Err No Line\r\n"},
             Case{135, "<135> Err No Answer\r\n"}, Case{136, "<136> Msg Transmited OK\r\n"},
             Case{137, "<137> Err No Transmission\r\n"}, Case{2, "<000> Unknown\r\n"},
             Case{127, "<000> Unknown\r\n"}, Case{138, "<000> Unknown\r\n"}, Case{255, "<000> Unknown\r\n"},
         }) {
        EXPECT_EQ(AlarmMessage::LogLine(static_cast<std::uint8_t>(c.status)), c.line) << c.status;
    }
}

}  // namespace
