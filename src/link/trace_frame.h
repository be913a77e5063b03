#pragma once
#include <cstdint>
#include <vector>

// One frame (or run of stray bytes) as it passed a serial port, for the
// protocol trace.
struct TraceFrame {
    enum class Direction : std::uint8_t { Sent, Received };
    // What the sender or reader took the bytes for. Unknown: raw bytes that
    // a caller wrote or read past the link; the decoder guesses their shape.
    enum class Shape : std::uint8_t { Unknown, Short, Long, NoFrame };
    // Whose command set the codes belong to: the same code means one thing
    // to a product's application and another to its bootloader.
    enum class Protocol : std::uint8_t { Application, Bootloader };

    std::uint64_t timeUs = 0;  // platform::nowUs()
    Direction direction = Direction::Sent;
    Shape shape = Shape::Unknown;
    Protocol protocol = Protocol::Application;
    std::uint32_t baud = 0;
    std::vector<std::uint8_t> bytes;
};
