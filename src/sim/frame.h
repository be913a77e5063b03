#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sim {

using Bytes = std::vector<std::uint8_t>;

// One frame as the product received it. The first byte decides the shape:
// below 0x80 a 4-byte short frame [code, high, low, check], from 0x80 on a
// long frame [code, n, n data bytes, check].
struct Frame {
    std::uint8_t code = 0;
    bool isLong = false;
    std::uint16_t value = 0;  // short frames: high << 8 | low
    Bytes data;               // long frames: the n data bytes
    bool checksumOk = false;
    Bytes raw;                // the frame exactly as it came off the line

    std::uint8_t high() const { return static_cast<std::uint8_t>(value >> 8); }
    std::uint8_t low() const { return static_cast<std::uint8_t>(value & 0xFF); }
};

inline bool isLongCode(std::uint8_t code) { return code >= 0x80; }

// Check byte of a short frame: (NOT low) XOR high XOR code.
std::uint8_t shortChecksum(std::uint8_t code, std::uint8_t high, std::uint8_t low);
// Check byte of a long frame: 0xFF XOR every byte before it (code, n, data).
std::uint8_t longChecksum(std::span<const std::uint8_t> codeLengthAndData);

Bytes makeShortFrame(std::uint8_t code, std::uint16_t value);
Bytes makeLongFrame(std::uint8_t code, std::span<const std::uint8_t> data);  // throws std::length_error above 255 bytes

// Total length of the frame that starts with code and (for long frames) the
// length byte n; 0 when a long frame's length byte is not known yet.
std::size_t frameLength(std::span<const std::uint8_t> start);

// Decodes one complete frame (raw holds exactly frameLength bytes).
Frame decodeFrame(std::span<const std::uint8_t> raw);

// Rewrites the check byte of the frame at the start of bytes so it is correct
// again (after a product or a fault changed the frame); does nothing when
// bytes holds less than a whole frame. length 0: from the first byte(s);
// 4: a short frame; otherwise a long frame of that many bytes.
void fixChecksum(std::span<std::uint8_t> bytes, std::size_t length = 0);

}  // namespace sim
