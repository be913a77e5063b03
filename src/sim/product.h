#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "sim/frame.h"
#include "sim/line_state.h"

namespace sim {

// Part of a product's answer: bytes sent after a pause, so a product can model
// the time it takes to do the work (an EEPROM write, a flash page, a dial-up).
struct ReplyChunk {
    Bytes bytes;
    std::uint32_t delayMs = 0;  // counted from the end of what was sent before
    // Length of the frame at the start of bytes, for faults that change a
    // frame; 0: judged by its first byte as for requests. Answers to long
    // requests are long frames with the top bit of the code cleared, so the
    // first byte alone does not tell.
    std::size_t frameSize = 0;

    static ReplyChunk shortFrame(std::uint8_t code, std::uint16_t value, std::uint32_t delayMs = 0);
    static ReplyChunk longFrame(std::uint8_t code, std::span<const std::uint8_t> data, std::uint32_t delayMs = 0);
    static ReplyChunk raw(Bytes bytes, std::uint32_t delayMs = 0);
};

using Reply = std::vector<ReplyChunk>;  // empty: the product says nothing

// The device side of one product's protocol. VirtualDevice calls it on its own
// thread, one frame at a time; a product whose state is also read or changed
// from other threads (tests) guards that state itself.
class Product {
public:
    virtual ~Product() = default;

    // Whether the product hears a frame sent at this rate. A frame sent at
    // another rate would reach a real product as garbage, so it is dropped
    // before onFrame. Asked per frame, so a product may switch rates (an
    // application at 9600 baud that restarts into a 115200 baud bootloader).
    // Not asked for a frame whose rate is uncertain (LineState::baudCertain);
    // such a frame reaches onFrame, which may judge it by line.baud itself.
    virtual bool listensAt(std::uint32_t baud) const;

    // A product option of `vokarapro-cli simulate` (--NAME VALUE), such as a
    // display's firmware version. False when the product has no such option;
    // std::invalid_argument with a message for a value it cannot take. Set
    // before the device starts.
    virtual bool setOption(std::string_view name, std::string_view value);

    // One frame off the line, checksum good or bad (frame.checksumOk); the
    // product decides what a bad frame is worth. Returns what it sends back.
    virtual Reply onFrame(const Frame& frame, const LineState& line) = 0;
};

}  // namespace sim
