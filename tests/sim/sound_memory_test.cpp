/*
 * Checks SoundMemory's answers to a run of commands against a 4096-byte memory, then the index
 * erase, then the product registered as "sound-memory". answer gives a false result for frames it
 * does not handle, which are left to the twin. For frames it does handle it gives a list of reply
 * chunks, which may be empty.
 */
#include "sim/sound_memory.h"

#include <gtest/gtest.h>

#include "sim/product_registry.h"
#include "sim/sound_memory_product.h"

namespace {

using sim::Bytes;

// Decoding a built frame gives a Frame with raw bytes and a checksum, as if read from the line.
sim::Frame Long(std::uint8_t code, Bytes data) { return sim::decodeFrame(sim::makeLongFrame(code, data)); }
sim::Frame Short(std::uint8_t code, std::uint16_t value) { return sim::decodeFrame(sim::makeShortFrame(code, value)); }

TEST(SoundMemory, AnswersItsCommandsAndLeavesOthersToTheTwin) {
    sim::SoundMemory memory(4096);
    // The cases run in order on one memory. The first writes 7 and 8 at 0x0FFE and 0x0FFF (4094
    // and 4095). Reading 3 from there then gives 7, 8 and 0xFF for the byte past the end. After
    // the erase with the accepted key, the same addresses read 0xFF 0xFF.
    struct Case {
        sim::Frame frame;
        Bytes answer;  // the bytes sent back, empty for none
    } cases[] = {
        {Long(0x8E, {0, 0, 0x0F, 0xFE, 3, 7, 8, 9}), sim::makeShortFrame(0x0E, 0)},  // the last byte is beyond M
        {Long(0x87, {0, 0, 0x0F, 0xFE, 3}), sim::makeLongFrame(0x07, Bytes{7, 8, 0xFF})},
        {Long(0x8E, {0, 0, 0, 0, 33}), {}},                      // a length that does not match
        {Long(0x8C, {0x29, 0xD9, 0xDF, 0x19}), {}},              // the wrong key erases nothing
        {Long(0x87, {0, 0, 0x0F, 0xFE, 1}), sim::makeLongFrame(0x07, Bytes{7})},
        {Short(0x50, 0x0C00), {}},
        {Short(0x53, 0), sim::makeShortFrame(0x53, 0)},
        {Long(0x8C, {0x29, 0xD9, 0xDF, 0x18}), sim::makeShortFrame(0x0C, 0)},
        {Long(0x87, {0, 0, 0x0F, 0xFE, 2}), sim::makeLongFrame(0x07, Bytes{0xFF, 0xFF})},
    };
    for (const auto& c : cases) {
        auto reply = memory.answer(c.frame);
        // Every case is a command SoundMemory handles, even those that send nothing back.
        ASSERT_TRUE(reply);
        Bytes sent;
        for (const auto& chunk : *reply) sent.insert(sent.end(), chunk.bytes.begin(), chunk.bytes.end());
        EXPECT_EQ(sent, c.answer) << int(c.frame.code);
    }
    // The play frame's value 0x0C00 was recorded as sound 12, its high byte, and the 0x53 frame
    // was counted as the one stop.
    EXPECT_EQ(memory.played(), Bytes{12});
    EXPECT_EQ(memory.stops(), 1);
    // Neither of these is a memory command, so answer returns a false result.
    EXPECT_FALSE(memory.answer(Long(0x91, {1, 0})));
    EXPECT_FALSE(memory.answer(Short(0x1B, 0)));
}

TEST(SoundMemory, EraseIndexClearsTheBandBelowTheIndexBaseOnly) {
    sim::SoundMemory memory(4096);
    memory.write(0, Bytes(4096, 0));
    // base is 4096 - 164 = 3932.
    const std::uint32_t base = 4096 - 160 - 4;  // entry of slot 0
    ASSERT_TRUE(memory.answer(Long(0x88, {0, 0, base >> 8, base & 0xFF})));
    // The erase cleared 3776 to 3935, that is 156 bytes below base plus 4 from base on, 160 in
    // all. Bytes 3775 and 3936 stay 0.
    EXPECT_EQ(memory.read(base - 156, 160), Bytes(160, 0xFF));
    EXPECT_EQ(memory.read(base - 157, 1), Bytes{0});
    EXPECT_EQ(memory.read(base + 4, 1), Bytes{0});
    EXPECT_EQ(memory.erasesOfIndex(), 1);
}

TEST(SoundMemory, TheTestProductServesAMemoryAt115200Baud) {
    auto product = sim::makeProduct("sound-memory");
    auto* memory = dynamic_cast<sim::SoundMemoryProduct*>(product.get());
    ASSERT_TRUE(memory);
    // 16777216 bytes is 2 to the 24th, 16 MiB.
    EXPECT_EQ(memory->memory().size(), 16777216u);
    EXPECT_TRUE(memory->listensAt(115200));
    EXPECT_FALSE(memory->listensAt(9600));
}

}  // namespace
