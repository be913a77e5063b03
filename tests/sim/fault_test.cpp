/*
 * Checks the fault text grammar: a name, an optional ":amount", and an optional "@first",
 * "@first-last" or "@first-" frame range. Every parsed fault must print back to text that parses
 * to the same fault. Bad text must throw invalid_argument naming the text and the reason. covers
 * treats the range as inclusive, and a fault without a range covers every frame.
 */
#include <gtest/gtest.h>

#include "sim/fault.h"

using sim::Fault;
using sim::FaultKind;

TEST(FaultSpec, ParsesValidSpecs) {
    // Without "@", first is 1 and last is Fault::kNoEnd. "@3" sets both ends to 3, and "@4-"
    // leaves the end open. Amounts may be hex, so "0x10" gives 16.
    struct Case {
        const char* faultText;
        FaultKind kind;
        std::uint32_t amount;
        std::uint64_t first, last;
    } cases[] = {
        {"silent", FaultKind::Silent, 0, 1, Fault::kNoEnd},
        {"wrong-code", FaultKind::WrongCode, 0, 1, Fault::kNoEnd},
        {"bad-checksum@3", FaultKind::BadChecksum, 0, 3, 3},
        {"extra:3", FaultKind::Extra, 3, 1, Fault::kNoEnd},
        {"trickle:20@2-5", FaultKind::Trickle, 20, 2, 5},
        {"junk:0x10@4-", FaultKind::Junk, 16, 4, Fault::kNoEnd},
        {"hangup@7", FaultKind::HangUp, 0, 7, 7},
        {"delay:50@1-1", FaultKind::Delay, 50, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faultText);
        Fault f = Fault::parse(c.faultText);
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.amount, c.amount);
        EXPECT_EQ(f.first, c.first);
        EXPECT_EQ(f.last, c.last);
        // Printing, reparsing and printing again must give the same text, so toString always
        // writes something parse accepts.
        EXPECT_EQ(Fault::parse(f.toString()).toString(), f.toString());
    }
}

TEST(FaultSpec, RejectsInvalidSpecsWithAReason) {
    // Names are case-sensitive, so "Silent" fails. Amounts are range-checked: junk takes 1 to 4096
    // bytes and delay 1 to 600000 ms. Frames count from 1, and a frame number too large for a
    // 64-bit value is rejected, not wrapped.
    struct Case {
        const char* faultText;
        const char* says;
    } cases[] = {
        {"", "unknown fault"},
        {"loud", "unknown fault \"loud\""},
        {"Silent", "unknown fault"},
        {"silent:3", "silent takes no value"},
        {"extra", "extra needs a byte count, as in extra:3"},
        {"trickle", "trickle needs a time in ms, as in trickle:50"},
        {"extra:", "\"\" is not a number"},
        {"extra:3x", "\"3x\" is not a number"},
        {"extra:-1", "is not a number"},
        {"junk:0", "junk must be 1 to 4096 bytes"},
        {"delay:600001", "delay must be 1 to 600000 ms"},
        {"silent@", "\"@\" needs a frame number"},
        {"silent@0", "frames are counted from 1"},
        {"silent@x", "is not a frame number or range"},
        {"silent@5-3", "the range ends before it starts"},
        {"silent@2-x", "is not a frame number or range"},
        {"silent@99999999999999999999999", "is not a frame number or range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faultText);
        try {
            Fault::parse(c.faultText);
            // Reached only when parse returns instead of throwing.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            std::string msg = e.what();
            // Each message quotes the whole fault text after "bad fault", then gives the specific
            // reason checked next.
            EXPECT_NE(msg.find(std::string("bad fault \"") + c.faultText + "\""), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
        }
    }
}

TEST(FaultSpec, CoversItsFrames) {
    // With "@2-3" both ends are covered and frames 1 and 4 are not.
    Fault f = Fault::parse("silent@2-3");
    EXPECT_FALSE(f.covers(1));
    EXPECT_TRUE(f.covers(2));
    EXPECT_TRUE(f.covers(3));
    EXPECT_FALSE(f.covers(4));
    EXPECT_TRUE(Fault::parse("silent").covers(123456));
}
