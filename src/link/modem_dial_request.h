#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// The payload of the modem unit's dial request (command 146) for a phone
// number of n characters, n + 6 bytes: the number one digit per byte, 0xFF,
// the unit digit (0 when empty), four PIN digits (short PINs padded with 0).
class ModemDialRequest {
public:
    static std::vector<std::uint8_t> Build(std::string_view phone, std::string_view unit, std::string_view pin);
};
