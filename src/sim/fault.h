#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace sim {

enum class FaultKind {
    Silent,       // no answer; the product still gets the frame and acts on it
    WrongCode,    // answer's first frame gets another code (code XOR 1), check byte kept valid
    BadChecksum,  // answer's first frame gets a wrong check byte
    Extra,        // amount bytes (0xEE) appended after the answer
    Trickle,      // answer sent one byte at a time, amount ms between bytes
    Junk,         // amount bytes (0xA5) sent before the answer
    HangUp,       // the device closes its end instead of answering (see VirtualDevice)
    Delay,        // answer held back amount ms before its first byte
};

// One injected fault and the frames it applies to. Frames are counted from 1
// in the order the product heard them (frames dropped for their baud rate do
// not count); the fault acts on the answer to each frame first..last.
//
// Text form (vokarapro-cli simulate --fault FAULT):
//   FAULT := KIND [":" NUMBER] ["@" RANGE]
//   KIND  := "silent" | "wrong-code" | "bad-checksum" | "hangup"      (no NUMBER)
//          | "extra" | "junk"                                        (NUMBER: bytes, 1..4096)
//          | "trickle" | "delay"                                     (NUMBER: ms, 1..600000)
//   RANGE := N          only the Nth frame
//          | N "-" M    frames N to M
//          | N "-"      frame N and every later one
// Without RANGE the fault applies to every frame. Numbers are decimal or
// 0x-prefixed hexadecimal; N >= 1, M >= N.
// Examples: "silent", "extra:3", "trickle:20@2", "bad-checksum@3-5", "hangup@4".
struct Fault {
    static constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();

    FaultKind kind = FaultKind::Silent;
    std::uint32_t amount = 0;  // bytes (Extra, Junk) or milliseconds (Trickle, Delay)
    std::uint64_t first = 1;
    std::uint64_t last = kNoEnd;

    bool covers(std::uint64_t frameNumber) const { return frameNumber >= first && frameNumber <= last; }

    // Throws std::invalid_argument with a message that names the fault text and what is wrong.
    static Fault parse(std::string_view faultText);
    // The text form above as users read it (simulate --help).
    static std::string_view grammar();
    std::string toString() const;  // the text that parses back to this fault
};

}  // namespace sim
