#pragma once
#include <cstdint>

namespace sim {

// The program's side of the line as the product sees a frame arrive.
struct LineState {
    // Baud rate the program had set on its port (tcgetattr on the master
    // reports the slave's settings); 0 when the rate has no number.
    std::uint32_t baud = 0;
    // False when the program reopened its port between writing the frame and
    // the device reading it, so the frame may have gone out at an earlier
    // rate (see LineMonitor). Such frames are not filtered by baud rate.
    bool baudCertain = true;
};

}  // namespace sim
