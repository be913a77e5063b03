#include "link/device_link.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "link/serial_port.h"
#include "platform/clock.h"

namespace {

constexpr const char* kSerialTimeout = "Serial port timeout";
constexpr const char* kChecksumError = "Checksum error!";
constexpr const char* kInvalidResponse = "Invalid response from device";
constexpr const char* kWaitReadTimeout = "Timeout in waitRead!";
constexpr const char* kWaitReadMismatch = "Command mismatch waitRead!";
constexpr const char* kWaitReadTimeout2 = "Timeout in waitRead! (2)";
constexpr const char* kWaitReadChecksum = "Checksum error in waitRead!";

// A long frame's code and length, which its reader waits for first.
constexpr std::uint32_t kHeaderSize = 2;

// The end of a wait that lasts while nowMs() <= endMs, in microseconds.
std::uint64_t endOf(std::uint64_t endMs) { return (endMs + 1) * 1000; }

}  // namespace

CSerialPort& DeviceLink::port() const {
    if (!m_pPort) throw CSerialException(EBADF, {}, {}, "no port is attached to the link");
    return *m_pPort;
}

std::uint8_t DeviceLink::longChecksum(const std::uint8_t* frame, std::size_t size) {
    std::uint8_t sum = 0xFF;
    for (std::size_t i = 0; i < size; ++i) sum ^= frame[i];
    return sum;
}

void DeviceLink::purgeInput() { port().PurgeRx(); }

std::uint32_t DeviceLink::waitOnce(std::uint32_t count, std::uint64_t endUs) {
    CSerialPort& p = port();
    const bool readable = p.WaitForBytes(count, endUs);
    // Woken early for the front end's sake: the driver has not got the
    // bytes, so there is nothing to take yet.
    if (!readable && platform::nowUs() < endUs) return p.GetBufferedCount();
    return p.GetQueuedCount();
}

bool DeviceLink::waitForBytes(std::uint32_t count, std::uint64_t deadline) {
    CSerialPort& p = port();
    const std::uint64_t endUs = endOf(deadline);
    std::uint32_t have = p.GetBufferedCount();
    // A deadline already past still looks at what the driver holds.
    if (have < count && platform::nowUs() >= endUs) have = p.GetQueuedCount();
    while (have < count && platform::nowUs() < endUs) have = waitOnce(count, endUs);
    return have >= count;
}

// The driver wakes the wait only once all count bytes are in, so bytes
// that keep a reply alive are seen when the idle time is up: the reference
// restarts then, and a device that falls silent mid-reply is given up one to
// two idle times after its last byte.
bool DeviceLink::idleWaitFor(std::uint32_t count, std::uint32_t timeout, IdleWait& wait) {
    for (;;) {
        const std::uint64_t endUs = endOf(wait.reference + timeout);
        if (wait.lastCount >= count || platform::nowUs() >= endUs) break;
        const std::uint32_t have = waitOnce(count, endUs);
        if (have != wait.lastCount) {
            wait.lastCount = have;
            wait.reference = platform::nowMs();
        }
    }
    return wait.lastCount >= count;
}

void DeviceLink::readExactly(std::uint8_t* buffer, std::uint32_t count) {
    CSerialPort& p = port();
    std::uint32_t done = 0;
    while (done < count) {
        std::uint32_t got = p.Read(buffer + done, count - done);
        // Only counted bytes are read, so a short read means they vanished
        // (purged by a handler run from the pump).
        if (got == 0) throw JException(kSerialTimeout);
        done += got;
    }
}

std::uint16_t DeviceLink::sendCommand(std::uint8_t cmd, std::uint16_t value, std::uint32_t timeout) {
    return sendCommand(cmd, static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF),
                       timeout);
}

std::uint16_t DeviceLink::sendCommand(std::uint8_t cmd, std::uint8_t high, std::uint8_t low,
                                      std::uint32_t timeout) {
    CSerialPort& p = port();
    const std::uint8_t frame[4] = {cmd, high, low, shortChecksum(cmd, high, low)};
    p.PurgeRx();
    p.Write(frame, sizeof frame, TraceFrame::Shape::Short);
    p.Flush(timeout != 0 ? sizeof frame : 0);
    if (timeout == 0) return 0;
    return readShortReply(timeout, cmd);
}

std::uint16_t DeviceLink::readShortReply(std::uint32_t timeout, std::uint8_t cmd) {
    const std::uint64_t deadline = platform::nowMs() + timeout;
    if (!waitForBytes(4, deadline)) throw JException(kSerialTimeout);
    std::uint8_t b[4];
    readExactly(b, 4);
    port().TraceReceived(TraceFrame::Shape::Short);
    if (b[3] != shortChecksum(b[0], b[1], b[2])) throw JException(kChecksumError);
    if (b[0] != cmd) throw JException(kInvalidResponse);
    return static_cast<std::uint16_t>(b[1] << 8 | b[2]);
}

void DeviceLink::sendMessage(std::uint8_t cmd, const std::uint8_t* data, std::uint8_t length) {
    CSerialPort& p = port();
    // One write: the bytes on the line are the same as from four, and the
    // driver is asked once.
    std::uint8_t frame[kMaxFrameSize];
    frame[0] = cmd;
    frame[1] = length;
    if (length > 0) std::memcpy(frame + 2, data, length);
    frame[length + 2] = longChecksum(frame, length + 2u);
    p.PurgeRx();
    p.Write(frame, length + 3u, TraceFrame::Shape::Long);
    p.Flush(kHeaderSize);
}

std::uint8_t DeviceLink::waitRead(std::uint32_t timeout, std::uint8_t cmd, std::uint8_t* buffer) {
    const std::uint64_t deadline = platform::nowMs() + timeout;
    if (!waitForBytes(kHeaderSize, deadline)) throw JException(kWaitReadTimeout);
    readExactly(buffer, kHeaderSize);
    // A header the frame ends with (wrong code, rest missing) is traced as
    // what was read; the rest that does come is stray.
    if (buffer[0] != cmd) {
        port().TraceReceived(TraceFrame::Shape::Long);
        throw JException(kWaitReadMismatch);
    }
    const std::uint8_t n = buffer[1];
    if (!waitForBytes(n + 1u, deadline)) {
        port().TraceReceived(TraceFrame::Shape::Long);
        throw JException(kWaitReadTimeout2);
    }
    readExactly(buffer + 2, n + 1u);
    port().TraceReceived(TraceFrame::Shape::Long);
    if (longChecksum(buffer, n + 2u) != buffer[n + 2]) throw JException(kWaitReadChecksum);
    return n;
}

std::uint16_t DeviceLink::readReplyUnchecked(std::uint32_t timeout, std::uint8_t cmd, std::uint8_t* buffer) {
    IdleWait wait{platform::nowMs(), port().GetBufferedCount()};
    if (!idleWaitFor(kHeaderSize, timeout, wait)) throw JException(kSerialTimeout);
    readExactly(buffer, kHeaderSize);
    wait.lastCount -= kHeaderSize;
    const std::uint8_t n = buffer[1];
    idleWaitFor(n + 1u, timeout, wait);
    // Fewer: the device fell silent. More: not the frame we asked for.
    if (wait.lastCount != n + 1u) {
        port().TraceReceived(TraceFrame::Shape::Long);
        throw JException(kSerialTimeout);
    }
    readExactly(buffer + 2, n + 1u);
    port().TraceReceived(TraceFrame::Shape::Long);
    if (buffer[0] != cmd) throw JException(kInvalidResponse);
    return static_cast<std::uint16_t>(n << 8 | buffer[2]);
}

std::uint16_t DeviceLink::readFixedReply(std::uint32_t timeout, std::uint8_t cmd, std::uint32_t count,
                                         std::uint8_t* buffer) {
    // The caller's buffer is only promised kMaxFrameSize bytes.
    if (count > kMaxFrameSize) throw std::invalid_argument("readFixedReply: count above the largest frame");
    IdleWait wait{platform::nowMs(), port().GetBufferedCount()};
    idleWaitFor(count, timeout, wait);
    if (wait.lastCount != count) throw JException(kSerialTimeout);
    readExactly(buffer, count);
    port().TraceReceived(TraceFrame::Shape::Long);
    const std::uint8_t n = buffer[1];
    // A frame that claims more data than was read has no checksum byte among
    // the bytes received; whatever the buffer held before is not one.
    if (n + 3u > count) throw JException(kWaitReadChecksum);
    const std::uint8_t received = buffer[n + 2];
    if (longChecksum(buffer, n + 2u) != received && received != 0) throw JException(kWaitReadChecksum);
    if (buffer[0] != cmd) throw JException(kInvalidResponse);
    return static_cast<std::uint16_t>(n << 8 | buffer[2]);
}
