#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// One 64-byte block of program memory: the bootloader's write unit.
struct HexPage {
    static constexpr std::size_t kSize = 64;

    HexPage() { Erase(); }

    // Erased flash reads 0xFF, so untouched bytes are sent as erased.
    void Erase() {
        data.fill(0xFF);
        used = false;
    }

    std::array<std::uint8_t, kSize> data;
    bool used;
};
