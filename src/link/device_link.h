#pragma once
#include <cstddef>
#include <cstdint>

class CSerialPort;

// The command link: short 4-byte frames and long framed messages with XOR
// checksums over one open CSerialPort, replies awaited with time-outs.
// Protocol failures throw JException with the link's fixed texts; failures of
// the port throw CSerialException and pass through unchanged.
//
// Waiting sleeps in poll() on the port until the bytes awaited are in or the
// deadline passes, through platform::waitForEvents, so a front end handles
// its own events in the same sleep and nothing wakes on a schedule. The
// driver wakes the wait only for the last byte a read needs, so a reply
// costs one wake-up (a long frame two: its header, then the rest) and is
// taken the moment it is complete. Deadlines are 64-bit platform::nowMs()
// ticks.
class DeviceLink {
public:
    // The largest long frame: code, length, 255 data bytes, checksum. Every
    // buffer passed to a long-reply read holds at least this many bytes.
    static constexpr std::size_t kMaxFrameSize = 258;

    DeviceLink() = default;
    explicit DeviceLink(CSerialPort* port) : m_pPort(port) {}

    // Non-owning; the page attaches its port after each open. nullptr detaches.
    void SetPort(CSerialPort* port) { m_pPort = port; }
    CSerialPort* GetPort() const { return m_pPort; }

    void purgeInput();
    // True as soon as count bytes are queued; false once nowMs() passes deadline.
    bool waitForBytes(std::uint32_t count, std::uint64_t deadline);

    // Sends a short frame; with timeout (ms) not 0 reads the short reply and
    // returns its value, with 0 returns 0 without reading.
    std::uint16_t sendCommand(std::uint8_t cmd, std::uint16_t value, std::uint32_t timeout);
    std::uint16_t sendCommand(std::uint8_t cmd, std::uint8_t high, std::uint8_t low, std::uint32_t timeout);
    // One short frame; returns high << 8 | low.
    std::uint16_t readShortReply(std::uint32_t timeout, std::uint8_t cmd);

    // Sends a long frame of length data bytes.
    void sendMessage(std::uint8_t cmd, const std::uint8_t* data, std::uint8_t length);
    // One long frame within one fixed deadline; the whole frame lands in
    // buffer (code first); returns its data length.
    std::uint8_t waitRead(std::uint32_t timeout, std::uint8_t cmd, std::uint8_t* buffer);
    // One long frame, idle time-out, no checksum test; returns n << 8 | buffer[2].
    std::uint16_t readReplyUnchecked(std::uint32_t timeout, std::uint8_t cmd, std::uint8_t* buffer);
    // Exactly count frame bytes (at most kMaxFrameSize), idle time-out; a checksum
    // byte of 0 is accepted untested. Returns n << 8 | buffer[2].
    std::uint16_t readFixedReply(std::uint32_t timeout, std::uint8_t cmd, std::uint32_t count,
                                 std::uint8_t* buffer);

    static std::uint8_t shortChecksum(std::uint8_t cmd, std::uint8_t high, std::uint8_t low) {
        return static_cast<std::uint8_t>(~low ^ high ^ cmd);
    }
    // 0xFF XOR every byte of frame[0 .. size-1].
    static std::uint8_t longChecksum(const std::uint8_t* frame, std::size_t size);

private:
    // The reference time of an idle wait restarts whenever the count is
    // seen to change, so a reply that keeps arriving never times out.
    struct IdleWait {
        std::uint64_t reference;
        std::uint32_t lastCount;
    };

    CSerialPort& port() const;
    // One sleep of a wait for count unread bytes, never past endUs, then
    // takes in what came. Returns the port's count.
    std::uint32_t waitOnce(std::uint32_t count, std::uint64_t endUs);
    bool idleWaitFor(std::uint32_t count, std::uint32_t timeout, IdleWait& wait);
    void readExactly(std::uint8_t* buffer, std::uint32_t count);

    CSerialPort* m_pPort = nullptr;
};
