// libFuzzer target: the link's reply parsing against a fuzzed device. The
// first byte picks the read operation, the second its expected code, the
// third the count of a fixed reply; the rest is what the device sends. Every outcome
// is a value or one of the link's own failures, never a read past the
// caller's buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "sim/pty_pair.h"

namespace {

struct Line {
    sim::PtyPair pty;
    CSerialPort port;
    DeviceLink link;
    Line() {
        port.OpenPath(pty.slavePath(), 115200);
        link.SetPort(&port);
    }
    // Puts the device's bytes on the line and lets all of them arrive, so
    // a run does not depend on how fast the pty hands them over.
    void deliver(const std::uint8_t* data, std::size_t size) {
        port.PurgeRx();
        std::size_t done = 0;
        while (done < size) {
            ssize_t w = ::write(pty.masterFd(), data + done, size - done);
            if (w <= 0) std::abort();
            done += static_cast<std::size_t>(w);
        }
        const std::uint64_t end = platform::nowMs() + 1000;
        while (port.GetQueuedCount() < size && platform::nowMs() < end) port.WaitReadable(10);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || size > 600) return 0;
    static Line* line = new Line;
    const std::uint8_t pick = data[0];
    const std::uint8_t code = data[1];
    const std::uint32_t count = data[2] % (DeviceLink::kMaxFrameSize + 1);
    line->deliver(data + 3, size - 3);
    // A canary past the promised size catches a write beyond it even where
    // the sanitizer would not (the buffer is larger).
    std::uint8_t buffer[DeviceLink::kMaxFrameSize + 1];
    buffer[DeviceLink::kMaxFrameSize] = 0xA5;
    try {
        switch (pick & 3) {
            case 0: line->link.readShortReply(0, code); break;
            case 1: line->link.waitRead(0, code, buffer); break;
            case 2: line->link.readReplyUnchecked(0, code, buffer); break;
            case 3: line->link.readFixedReply(0, code, count, buffer); break;
        }
    } catch (const JException&) {
    }
    if (buffer[DeviceLink::kMaxFrameSize] != 0xA5) std::abort();
    return 0;
}
