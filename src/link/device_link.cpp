#include "link/device_link.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "platform/pump_hook.h"

namespace {

constexpr const char* kSerialTimeout = "Serial port timeout";
constexpr const char* kChecksumError = "Checksum error!";
constexpr const char* kInvalidResponse = "Invalid response from device";
constexpr const char* kWaitReadTimeout = "Timeout in waitRead!";
constexpr const char* kWaitReadMismatch = "Command mismatch waitRead!";
constexpr const char* kWaitReadTimeout2 = "Timeout in waitRead! (2)";
constexpr const char* kWaitReadChecksum = "Checksum error in waitRead!";

// Time left until end (inclusive), as one poll slice.
std::uint32_t sliceUntil(std::uint64_t now, std::uint64_t end) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(DeviceLink::kWaitSliceMs, end - now + 1));
}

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

void DeviceLink::pause(std::uint64_t end, std::uint32_t missing, bool gathering) {
    platform::pumpEvents();
    const std::uint64_t now = platform::nowMs();
    if (now > end) return;
    const std::uint32_t slice = sliceUntil(now, end);
    // The rest of a reply that is coming in cannot be here sooner than its
    // line time; polling meanwhile would only wake for each byte. The last
    // millisecond is left to poll(), so a short rest (a 4-byte answer at
    // 115200 baud takes a third of a millisecond) is taken the moment it is in.
    const std::uint32_t lineTime = gathering ? port().GetLineTimeMs(missing) : 0;
    if (lineTime > 1)
        platform::sleepMs(std::min(lineTime - 1, slice));
    else
        port().WaitReadable(slice);
}

bool DeviceLink::waitForBytes(std::uint32_t count, std::uint64_t deadline) {
    CSerialPort& p = port();
    std::uint32_t have = p.GetQueuedCount();
    bool gathering = false;
    while (have < count && platform::nowMs() <= deadline) {
        pause(deadline, count - have, gathering);
        const std::uint32_t now = p.GetQueuedCount();
        gathering = now > have;
        have = now;
    }
    return have >= count;
}

bool DeviceLink::idleWaitFor(std::uint32_t count, std::uint32_t timeout, IdleWait& wait) {
    CSerialPort& p = port();
    while (wait.lastCount < count && platform::nowMs() <= wait.reference + timeout) {
        pause(wait.reference + timeout, count - wait.lastCount, wait.gathering);
        const std::uint32_t have = p.GetQueuedCount();
        wait.gathering = have > wait.lastCount;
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
    p.Write(frame, sizeof frame);
    p.Flush();
    if (timeout == 0) return 0;
    return readShortReply(timeout, cmd);
}

std::uint16_t DeviceLink::readShortReply(std::uint32_t timeout, std::uint8_t cmd) {
    const std::uint64_t deadline = platform::nowMs() + timeout;
    if (!waitForBytes(4, deadline)) throw JException(kSerialTimeout);
    std::uint8_t b[4];
    readExactly(b, 4);
    if (b[3] != shortChecksum(b[0], b[1], b[2])) throw JException(kChecksumError);
    if (b[0] != cmd) throw JException(kInvalidResponse);
    return static_cast<std::uint16_t>(b[1] << 8 | b[2]);
}

void DeviceLink::sendMessage(std::uint8_t cmd, const std::uint8_t* data, std::uint8_t length) {
    CSerialPort& p = port();
    std::uint8_t checksum = static_cast<std::uint8_t>(0xFF ^ cmd ^ length);
    for (std::uint8_t i = 0; i < length; ++i) checksum ^= data[i];
    p.PurgeRx();
    p.Write(&cmd, 1);
    p.Write(&length, 1);
    p.Write(data, length);
    p.Write(&checksum, 1);
    p.Flush();
}

std::uint8_t DeviceLink::waitRead(std::uint32_t timeout, std::uint8_t cmd, std::uint8_t* buffer) {
    const std::uint64_t deadline = platform::nowMs() + timeout;
    if (!waitForBytes(2, deadline)) throw JException(kWaitReadTimeout);
    readExactly(buffer, 2);
    if (buffer[0] != cmd) throw JException(kWaitReadMismatch);
    const std::uint8_t n = buffer[1];
    if (!waitForBytes(n + 1u, deadline)) throw JException(kWaitReadTimeout2);
    readExactly(buffer + 2, n + 1u);
    if (longChecksum(buffer, n + 2u) != buffer[n + 2]) throw JException(kWaitReadChecksum);
    return n;
}

std::uint16_t DeviceLink::readReplyUnchecked(std::uint32_t timeout, std::uint8_t cmd, std::uint8_t* buffer) {
    IdleWait wait{platform::nowMs(), port().GetQueuedCount(), false};
    if (!idleWaitFor(2, timeout, wait)) throw JException(kSerialTimeout);
    readExactly(buffer, 2);
    wait.lastCount -= 2;
    const std::uint8_t n = buffer[1];
    idleWaitFor(n + 1u, timeout, wait);
    // Fewer: the device fell silent. More: not the frame we asked for.
    if (wait.lastCount != n + 1u) throw JException(kSerialTimeout);
    readExactly(buffer + 2, n + 1u);
    if (buffer[0] != cmd) throw JException(kInvalidResponse);
    return static_cast<std::uint16_t>(n << 8 | buffer[2]);
}

std::uint16_t DeviceLink::readFixedReply(std::uint32_t timeout, std::uint8_t cmd, std::uint32_t count,
                                         std::uint8_t* buffer) {
    // The caller's buffer is only promised kMaxFrameSize bytes.
    if (count > kMaxFrameSize) throw std::invalid_argument("readFixedReply: count above the largest frame");
    IdleWait wait{platform::nowMs(), port().GetQueuedCount(), false};
    idleWaitFor(count, timeout, wait);
    if (wait.lastCount != count) throw JException(kSerialTimeout);
    readExactly(buffer, count);
    const std::uint8_t n = buffer[1];
    // A frame that claims more data than was read has no checksum byte among
    // the bytes received; whatever the buffer held before is not one.
    if (n + 3u > count) throw JException(kWaitReadChecksum);
    const std::uint8_t received = buffer[n + 2];
    if (longChecksum(buffer, n + 2u) != received && received != 0) throw JException(kWaitReadChecksum);
    if (buffer[0] != cmd) throw JException(kInvalidResponse);
    return static_cast<std::uint16_t>(n << 8 | buffer[2]);
}
