/*
 * Formats trace frames as text: the time since the trace began, the direction mark, the baud rate,
 * the bytes in hex and FrameDecoder's description.
 */
#include "link/trace_line.h"

#include <cstdio>

#include "link/frame_decoder.h"

std::string TraceLine::Milliseconds(const TraceFrame& frame, std::uint64_t startUs) {
    // A frame stamped before startUs shows 0; 12345 microseconds show as 12.345.
    const std::uint64_t us = frame.timeUs > startUs ? frame.timeUs - startUs : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%03u", static_cast<unsigned long long>(us / 1000),
                  static_cast<unsigned>(us % 1000));
    return text;
}

std::string TraceLine::Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const std::uint8_t b : bytes) {
        // Uppercase digits with one space between bytes: {0x26, 0x00} gives "26 00", and no bytes
        // give an empty string.
        if (!text.empty()) text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

std::string TraceLine::Format(const TraceFrame& frame, std::uint64_t startUs) {
    char head[48];
    std::snprintf(head, sizeof head, "%10s %c %6u ", Milliseconds(frame, startUs).c_str(), Direction(frame),
                  static_cast<unsigned>(frame.baud));
    return head + Hex(frame.bytes) + "  " + FrameDecoder::Describe(frame);
}
