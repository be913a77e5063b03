#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "link/trace_frame.h"

// The text form of a protocol trace, one line per frame: milliseconds since
// the trace began, ">" sent or "<" received, the baud rate, the bytes in hex
// and what they are, e.g.
//      12.345 >   9600 26 00 00 D9  short frame 0x26, value 0x0000
// The command line writes it to its trace file, the protocol monitor saves it.
class TraceLine {
public:
    // Without a line break.
    static std::string Format(const TraceFrame& frame, std::uint64_t startUs);

    // The fields on their own, for a table.
    static std::string Milliseconds(const TraceFrame& frame, std::uint64_t startUs);
    static char Direction(const TraceFrame& frame) {
        return frame.direction == TraceFrame::Direction::Sent ? '>' : '<';
    }
    static std::string Hex(std::span<const std::uint8_t> bytes);
};
