/*
 * Builds, measures, decodes and repairs the two frame shapes of the line protocol. makeShortFrame
 * and makeLongFrame append the check byte that decodeFrame recomputes to set checksumOk,
 * frameLength tells a stream reader how many bytes make up a frame, and fixChecksum restores the
 * check byte after a frame was changed.
 */
#include "sim/frame.h"

#include <stdexcept>

namespace sim {

std::uint8_t shortChecksum(std::uint8_t code, std::uint8_t high, std::uint8_t low) {
    // Example: code 0x7D, value 1 (high 0x00, low 0x01) gives 0xFE ^ 0x00 ^ 0x7D = 0x83.
    return static_cast<std::uint8_t>(~low ^ high ^ code);
}

std::uint8_t longChecksum(std::span<const std::uint8_t> codeLengthAndData) {
    std::uint8_t sum = 0xFF;
    for (std::uint8_t b : codeLengthAndData) sum ^= b;
    return sum;
}

Bytes makeShortFrame(std::uint8_t code, std::uint16_t value) {
    auto high = static_cast<std::uint8_t>(value >> 8);
    auto low = static_cast<std::uint8_t>(value & 0xFF);
    return {code, high, low, shortChecksum(code, high, low)};
}

Bytes makeLongFrame(std::uint8_t code, std::span<const std::uint8_t> data) {
    // The length byte holds n in one byte, so the largest long frame carries 255 data bytes and is
    // 258 bytes in all.
    if (data.size() > 255) throw std::length_error("a long frame carries at most 255 data bytes");
    Bytes frame;
    frame.reserve(data.size() + 3);
    frame.push_back(code);
    frame.push_back(static_cast<std::uint8_t>(data.size()));
    frame.insert(frame.end(), data.begin(), data.end());
    // The check covers exactly the bytes pushed so far: code, length and data.
    frame.push_back(longChecksum(frame));
    return frame;
}

std::size_t frameLength(std::span<const std::uint8_t> start) {
    if (start.empty()) return 0;
    // A short frame's length is known from its code alone; a long frame needs its length byte, so
    // a single byte of one gives 0.
    if (!isLongCode(start[0])) return 4;
    if (start.size() < 2) return 0;
    return std::size_t{start[1]} + 3;
}

Frame decodeFrame(std::span<const std::uint8_t> raw) {
    Frame f;
    f.raw.assign(raw.begin(), raw.end());
    // Short or mis-sized input returns a Frame with checksumOk false instead of throwing, so
    // callers treat it as damaged.
    if (raw.empty()) return f;
    f.code = raw[0];
    f.isLong = isLongCode(raw[0]);
    if (!f.isLong) {
        if (raw.size() < 4) return f;
        f.value = static_cast<std::uint16_t>(raw[1] << 8 | raw[2]);
        f.checksumOk = raw[3] == shortChecksum(raw[0], raw[1], raw[2]);
        return f;
    }
    // A long frame must be exactly n + 3 bytes; otherwise data stays empty and checksumOk stays
    // false.
    if (raw.size() < 3 || raw.size() != std::size_t{raw[1]} + 3) return f;
    f.data.assign(raw.begin() + 2, raw.end() - 1);
    f.checksumOk = raw.back() == longChecksum(raw.first(raw.size() - 1));
    return f;
}

void fixChecksum(std::span<std::uint8_t> bytes, std::size_t length) {
    // With length 0 the length is read from the bytes themselves; a buffer shorter than the frame
    // is left untouched.
    std::size_t len = length ? length : frameLength(bytes);
    if (len == 0 || len > bytes.size()) return;
    // A 4-byte long frame (n = 1) gets the same byte either way, because the complement of low XOR
    // high XOR code equals 0xFF XOR code XOR n XOR data.
    if (len == 4)
        bytes[3] = shortChecksum(bytes[0], bytes[1], bytes[2]);
    else
        bytes[len - 1] = longChecksum(bytes.first(len - 1));
}

}  // namespace sim
