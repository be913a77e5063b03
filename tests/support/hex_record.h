/*
 * Builds one Intel HEX record as text: count, big-endian 16-bit address, type, data and a checksum
 * that brings the byte sum to zero modulo 256.
 */
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// One Intel HEX record with a correct checksum, without a line end.
inline std::string HexRecord(int type, unsigned address, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> body{static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                                   static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(type)};
    body.insert(body.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (auto b : body) sum += b;
    // For type 1, address 0 and no data, the sum is 1, so the checksum is 0xFF and the line is
    // :00000001FF.
    body.push_back(static_cast<std::uint8_t>(-sum));
    std::string line = ":";
    char hex[3];
    for (auto b : body) {
        std::snprintf(hex, sizeof hex, "%02X", b);
        line += hex;
    }
    return line;
}

}  // namespace testsupport
