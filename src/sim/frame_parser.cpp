/*
 * Assembles frames byte by byte with frameLength, keeping the line state of the bytes that make up
 * the current partial frame. A stale partial frame is dropped before each new batch, and
 * stallDeadline lets a caller wake in time to call expire.
 */
#include "sim/frame_parser.h"

namespace sim {

FrameParser::FrameParser(std::chrono::milliseconds stall) : stall_(stall) {}

std::vector<FrameParser::Parsed> FrameParser::feed(std::span<const std::uint8_t> bytes, Clock::time_point now,
                                                   const LineState& line) {
    std::vector<Parsed> out;
    if (bytes.empty()) return out;
    // Staleness is judged against the previous batch's time, before lastByte_ moves on; a gap of
    // at least the stall time drops the old partial frame.
    expire(now);
    for (std::uint8_t b : bytes) {
        // The first byte of a frame copies the line state whole; later bytes update the rate and
        // can only make it uncertain, never certain again.
        if (partial_.empty()) partialLine_ = line;
        partial_.push_back(b);
        partialLine_.baud = line.baud;
        partialLine_.baudCertain = partialLine_.baudCertain && line.baudCertain;
        std::size_t len = frameLength(partial_);
        if (len != 0 && partial_.size() == len) {
            out.push_back({decodeFrame(partial_), partialLine_});
            partial_.clear();
        }
    }
    // All bytes of one batch share one time, so a frame never goes stale in the middle of a batch.
    lastByte_ = now;
    return out;
}

std::size_t FrameParser::expire(Clock::time_point now) {
    if (partial_.empty() || now - lastByte_ < stall_) return 0;
    std::size_t n = partial_.size();
    dropped_ += n;
    partial_.clear();
    return n;
}

std::optional<FrameParser::Clock::time_point> FrameParser::stallDeadline() const {
    if (partial_.empty()) return std::nullopt;
    return lastByte_ + stall_;
}

}  // namespace sim
