#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sim/line_state.h"

namespace sim {

// Tells at which baud rate the program wrote the bytes the device just read.
//
// The master reads the slave's settings with tcgetattr, but only as they are
// now. On a pty tcdrain returns at once, so a program that writes, closes and
// reopens its port at another rate (the bootloader's reset request: 9600 baud,
// then 115200) has usually changed the rate before the device reads the bytes.
// The kernel keeps no history, so the device watches the slave's inode
// (inotify: open, close, write, in the order they happened) and marks a batch
// uncertain when a write, a close and an open of the port come in that order
// around it. Given that the program sets the rate only right after opening
// its port (as CSerialPort::Open does), a batch not marked uncertain went out
// at the sampled rate. Without inotify every batch counts as certain.
class LineMonitor {
public:
    LineMonitor(int masterFd, const std::string& slavePath);
    ~LineMonitor();
    LineMonitor(const LineMonitor&) = delete;
    LineMonitor& operator=(const LineMonitor&) = delete;

    int notifyFd() const { return notify_; }  // readable when the port was opened, closed or written

    struct Sample {
        LineState line;   // for the bytes read just before the call
        bool anyEvent;    // whether the port was opened, closed or written since the last call
        bool closedLast;  // a close of the port came after its last open among these events
    };
    // Call right after reading the master until it had nothing more (EAGAIN).
    Sample afterRead();

    std::uint32_t currentBaud() const;

private:
    int master_;
    int notify_ = -1;
    std::vector<std::uint32_t> previous_;
};

}  // namespace sim
