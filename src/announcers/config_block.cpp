/*
 * Reads and writes the little-endian 32-bit fields of the configuration block and fills its shared
 * bytes 3 to 13.
 */
#include "announcers/config_block.h"

void ConfigBlock::SetSharedBytes(std::uint8_t liveCount, std::uint32_t indexBase, std::uint8_t inputs,
                                 std::uint32_t memorySize) {
    bytes[cantor::kOffLiveCount] = liveCount;
    Set32(cantor::kOffIndexBase, indexBase);
    bytes[cantor::kOffInputMask] = InputMask(inputs);
    bytes[cantor::kOffInputCount] = inputs;
    Set32(cantor::kOffMemorySize, memorySize);
}

std::uint8_t ConfigBlock::InputMask(std::uint8_t inputs) {
    // Example: 4 inputs give 0xFF >> 4 = 0x0F; counts above 8 are treated as 8, which gives 0xFF.
    return inputs == 0 ? 0 : static_cast<std::uint8_t>(0xFF >> (8 - (inputs > 8 ? 8 : inputs)));
}

std::uint32_t ConfigBlock::Get32(std::uint32_t offset) const {
    // The least significant byte comes first, and offset + 3 must stay inside the 200 bytes.
    return static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

void ConfigBlock::Set32(std::uint32_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
