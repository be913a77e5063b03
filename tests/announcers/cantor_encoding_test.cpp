// The announcers' pure encodings: floor code inputs and labels, the shared
// configuration bytes, the bus data block, the identification texts.
#include <gtest/gtest.h>

#include "announcers/cantor_bus_data.h"
#include "announcers/cantor_identity.h"
#include "announcers/cantor_input_code.h"
#include "announcers/config_block.h"

namespace {

using T = CantorInputCode::Type;

TEST(CantorInputCode, InputsForFloorsAndBack) {
    struct Case {
        T type;
        int floors;
        std::uint8_t inputs;
        int floorsReadBack;
    };
    // Binary takes as many inputs as bits in the floor count and reads back the largest count
    // those inputs can code. So 2 floors take 2 inputs (read back 3), 4 take 3 (read back 7), and
    // 10 take 4 (read back 15). Zero or negative floors take none. Gray reads back the same way:
    // 16 floors take 5 inputs and read back 31. Decimal takes one input per floor up to 8, so 12
    // floors read back as 8.
    const Case cases[] = {
        {T::kBinary, 0, 0, 0},   {T::kBinary, -3, 0, 0},  {T::kBinary, 1, 1, 1},   {T::kBinary, 2, 2, 3},
        {T::kBinary, 3, 2, 3},   {T::kBinary, 4, 3, 7},   {T::kBinary, 10, 4, 15}, {T::kBinary, 15, 4, 15},
        {T::kGray, 16, 5, 31},   {T::kGray, 31, 5, 31},   {T::kGray, 255, 8, 255}, {T::kDecimal, 5, 5, 5},
        {T::kDecimal, 8, 8, 8},  {T::kDecimal, 12, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.floors);
        EXPECT_EQ(CantorInputCode::InputCount(c.type, c.floors), c.inputs);
        EXPECT_EQ(CantorInputCode::FloorsFor(c.type, c.inputs), c.floorsReadBack);
    }
    // FloorsFor takes an input count directly: 4 gray inputs give 15.
    EXPECT_EQ(CantorInputCode::FloorsFor(T::kGray, 4), 15);
    EXPECT_EQ(CantorInputCode::FloorsFor(T::kBinary, 200), 255);  // a device's nonsense stays in range
}

TEST(CantorInputCode, LabelsOfFifteenBinaryFloors) {
    // Fifteen binary floors take 4 inputs. Inputs 1 to 4 carry the code, and inputs 5 to 8 become
    // fixed messages 1 to 4.
    const int n = CantorInputCode::InputCount(T::kBinary, 15);
    const char* expected[] = {"input 1 = Binary 1",          "input 2 = Binary 2",          "input 3 = Binary 3",
                              "input 4 = Binary 4",          "input 5 - Fixed message 1", "input 6 - Fixed message 2",
                              "input 7 - Fixed message 3", "input 8 - Fixed message 4"};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(CantorInputCode::InputLabel(i, n, "Binary"), expected[i - 1]);
    // The type name passed in appears in the label as given.
    EXPECT_EQ(CantorInputCode::InputLabel(2, 3, "Gray"), "input 2 = Gray 2");
}

TEST(ConfigBlock, SharedBytes) {
    struct Case {
        std::uint8_t inputs, mask;
    };
    // The mask has one bit per input from bit 0: 3 inputs give 0x07, 8 give 0xFF, and none give 0.
    for (const Case c : {Case{0, 0x00}, Case{3, 0x07}, Case{4, 0x0F}, Case{8, 0xFF}}) {
        ConfigBlock block;
        block.SetSharedBytes(5, 16777052, c.inputs, 16777216);
        EXPECT_EQ(block.bytes[8], c.mask);
        EXPECT_EQ(block.bytes[9], c.inputs);
        // Byte 3 holds the first argument, 5, the field the write tests read as the sound count.
        EXPECT_EQ(block.bytes[3], 5);
        // Bytes 4 to 7 hold the index base little-endian (16777052 is 0x00FFFF5C), then come the
        // mask and the input count. Bytes 10 to 13 hold the memory size little-endian (16777216 is
        // 0x01000000), and both getters read these back.
        EXPECT_EQ(std::vector<std::uint8_t>(block.bytes.begin() + 4, block.bytes.begin() + 14),
                  (std::vector<std::uint8_t>{0x5C, 0xFF, 0xFF, 0x00, c.mask, c.inputs, 0x00, 0x00, 0x00, 0x01}));
        EXPECT_EQ(block.GetMemorySize(), 16777216u);
        EXPECT_EQ(block.GetIndexBase(), 16777052u);
    }
}

TEST(CantorBusData, LabelsAndRsMessagesInTheBlock) {
    CantorBusData data;
    data.labels[0] = "5";
    data.labels[1] = "-1";
    data.labels[2] = "EG1";
    data.rs[0] = {3, 2};
    data.rs[7] = {63, 4};
    ConfigBlock block;
    data.StoreTo(block);
    EXPECT_EQ(block.bytes[0], 0x65);
    // Labels take two bytes each from offset 14. A one-character label is right-aligned with a
    // space, so "5" becomes ' ', '5'.
    EXPECT_EQ(block.bytes[14], 0x20);
    EXPECT_EQ(block.bytes[15], '5');
    EXPECT_EQ(block.bytes[16], '-');
    EXPECT_EQ(block.bytes[17], '1');
    // A longer label is cut to two characters, so "EG1" is stored as 'E', 'G'.
    EXPECT_EQ(block.bytes[18], 'E');
    EXPECT_EQ(block.bytes[19], 'G');
    // The empty labels[3] starts with a zero byte at offset 20.
    EXPECT_EQ(block.bytes[20], 0);
    // RS messages take two bytes each from offset 150, address then bit: rs[0] at 150, rs[7] at
    // 150 + 2 * 7 = 164.
    EXPECT_EQ(block.bytes[150], 3);
    EXPECT_EQ(block.bytes[151], 2);
    EXPECT_EQ(block.bytes[164], 63);
    EXPECT_EQ(block.bytes[165], 4);

    const CantorBusData back = CantorBusData::LoadFrom(block.bytes.data(), block.bytes.size());
    // Loading keeps the padding space, so labels[0] comes back as " 5". The cut label comes back
    // as "EG", and a zero byte gives an empty label.
    EXPECT_EQ(back.labels[0], " 5");
    EXPECT_EQ(back.labels[1], "-1");
    EXPECT_EQ(back.labels[2], "EG");
    EXPECT_EQ(back.labels[3], "");
    EXPECT_EQ(back.rs, data.rs);
    // A short object fills what it holds.
    EXPECT_EQ(CantorBusData::LoadFrom(block.bytes.data(), 18).labels[1], "-1");
    // With only 18 bytes, labels[1] (bytes 16 and 17) still loads. labels[2] would start at byte
    // 18, past the end, so it stays empty.
    EXPECT_EQ(CantorBusData::LoadFrom(block.bytes.data(), 18).labels[2], "");
}

TEST(CantorIdentity, VersionsTypesAndChips) {
    // These cases put the boundary of support between 0x013E and 0x013F.
    for (std::uint16_t v : {0x013E, 0x0080, 0x0000, 0x0100}) EXPECT_FALSE(CantorIdentity::IsSupportedVersion(v)) << v;
    for (std::uint16_t v : {0x013F, 0x0200, 0x01FF, 0x0900}) EXPECT_TRUE(CantorIdentity::IsSupportedVersion(v)) << v;

    const std::pair<int, const char*> types[] = {{1, "SW type Cantor"},    {6, "SW type Cantor"},
                                                 {2, "SW type DUDU"},      {3, "SW type R-5005"},
                                                 {4, "SW type Cantor ST"}, {7, "SW type Raz2Uzidaz"},
                                                 {0, "SW type unknown"},   {8, "SW type unknown"}};
    for (const auto& [type, label] : types) EXPECT_EQ(CantorIdentity::SoftwareTypeLabel(type), label);
    // Type 5 has no label at all, unlike the unknown types 0 and 8; the Cantor connect test shows
    // it refused.
    EXPECT_FALSE(CantorIdentity::SoftwareTypeLabel(5).has_value());

    // A memory size is the sum of the chips' kByte values, and a pair that is not known adds 0.
    EXPECT_EQ(CantorIdentity::MemoryChipKb(0xBF, 0x41) + CantorIdentity::MemoryChipKb(0xBF, 0x8E), 3072u);
    EXPECT_EQ(CantorIdentity::MemoryChipKb(0x54, 0x12), 512u);
    EXPECT_EQ(CantorIdentity::MemoryChipKb(0x54, 0x48), 0u);
    EXPECT_EQ(CantorIdentity::MemoryChipKb(0xFF, 0xFF), 0u);

    EXPECT_EQ(CantorIdentity::MemoryLabel(3072), "Memory size:  3072 kByte");
    EXPECT_EQ(CantorIdentity::HardwareLabel(0x0200), "HW version  2.0");
    // The version word prints its high byte, a dot, then its low byte in decimal: 0x013F gives
    // 1.63.
    EXPECT_EQ(CantorIdentity::VersionLabel(0x013F), "SW version 1.63");
    EXPECT_EQ(CantorIdentity::DateLabel(0x630E), "SW date  06-03-14");
}

}  // namespace
