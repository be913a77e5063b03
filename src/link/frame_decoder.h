#pragma once
#include <string>

#include "link/trace_frame.h"

// What a traced frame is, in words: its shape and code, a checksum that does
// not match, and what the frame does where the link's callers give the code
// one meaning (sound memory, bootloader).
class FrameDecoder {
public:
    // "short frame 0x26, value 0x1234", "long frame 0x87, 5 data bytes:
    // sound memory read, 255 bytes at 0x00FFFF00", "no frame".
    static std::string Describe(const TraceFrame& frame);
};
