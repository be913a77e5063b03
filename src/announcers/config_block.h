#pragma once
#include <array>
#include <cstdint>

#include "announcers/cantor_protocol.h"

// The 200-byte configuration block of an announcer. The page base owns the
// bytes every model shares (presence, sound count, index base, inputs,
// memory size); the models fill their own (input code and trigger on the
// parallel announcer, labels, triggers and RS messages on the bus one).
struct ConfigBlock {
    std::array<std::uint8_t, cantor::kConfigSize> bytes{};

    bool IsPresent() const { return bytes[cantor::kOffPresent] == cantor::kConfigPresent; }
    std::uint32_t GetMemorySize() const { return Get32(cantor::kOffMemorySize); }
    std::uint8_t GetInputCount() const { return bytes[cantor::kOffInputCount]; }
    std::uint32_t GetIndexBase() const { return Get32(cantor::kOffIndexBase); }

    // Bytes 3..13: the number of sounds, the index base, the input mask of
    // `inputs` lines (0xFF >> (8 - inputs)), the input count and M.
    void SetSharedBytes(std::uint8_t liveCount, std::uint32_t indexBase, std::uint8_t inputs, std::uint32_t memorySize);

    static std::uint8_t InputMask(std::uint8_t inputs);

    std::uint32_t Get32(std::uint32_t offset) const;
    void Set32(std::uint32_t offset, std::uint32_t value);
};
