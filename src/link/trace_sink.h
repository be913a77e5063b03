#pragma once
#include "link/trace_frame.h"

// Where the serial ports report their traffic while a trace is on. Called on
// the thread that talks to the device, between a frame and the wait for its
// reply: an implementation only takes the frame into memory and writes it
// anywhere slow later (OnPortClosed, when the exchange is over).
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void OnFrame(TraceFrame&& frame) = 0;
    // A port closed: the operation that used it has ended.
    virtual void OnPortClosed() {}
};
