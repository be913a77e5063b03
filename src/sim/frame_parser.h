#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "sim/frame.h"
#include "sim/line_state.h"

namespace sim {

// Cuts the byte stream from the program into frames. A partial frame that
// gets no byte for the stall time is dropped, so the next byte starts a new
// frame: that is how a real product resynchronises after line noise.
class FrameParser {
public:
    using Clock = std::chrono::steady_clock;

    struct Parsed {
        Frame frame;
        LineState line;  // of the bytes that completed it; uncertain if any part was
    };

    explicit FrameParser(std::chrono::milliseconds stall = std::chrono::milliseconds(200));

    // Bytes read together at time now, written by the program at line.
    std::vector<Parsed> feed(std::span<const std::uint8_t> bytes, Clock::time_point now, const LineState& line);

    // Drops a partial frame whose last byte is older than the stall time;
    // returns how many bytes were dropped.
    std::size_t expire(Clock::time_point now);

    // When the pending partial frame goes stale, if there is one.
    std::optional<Clock::time_point> stallDeadline() const;

    std::size_t pendingBytes() const { return partial_.size(); }
    std::size_t droppedBytes() const { return dropped_; }
    void setStall(std::chrono::milliseconds stall) { stall_ = stall; }

private:
    std::chrono::milliseconds stall_;
    Bytes partial_;
    LineState partialLine_;
    Clock::time_point lastByte_{};
    std::size_t dropped_ = 0;
};

}  // namespace sim
