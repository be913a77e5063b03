/*
 * Wraps a platform serial device as a port whose reads never wait. Bytes pulled from the driver
 * collect in m_rx, with m_rxHead marking the first unread one, and Read, GetQueuedCount and the
 * waits all use that buffer before asking the driver. m_seen remembers how many unread bytes
 * GetQueuedCount last reported, which lets WaitReadable tell new bytes from known ones. Every
 * system_error from the device becomes a CSerialException carrying the port name and device path.
 * While a trace sink is set, written bytes are traced at once. Read bytes collect in m_traceRx
 * until a reader claims them as a frame, or until a write, purge or close traces them as they are.
 */
#include "link/serial_port.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "link/serial_exception.h"
#include "link/trace_sink.h"
#include "platform/clock.h"
#include "platform/event_wait.h"
#include "platform/port_map.h"

namespace {

// A code of 0 is replaced by EIO because CSerialException reads 0 as "take errno", which would
// then describe whichever call last set it.
int errnoOf(const std::system_error& e) { return e.code().value() != 0 ? e.code().value() : EIO; }

// The system_error's what() is "<call>: <strerror>"; keep only the call.
std::string callOf(const std::system_error& e) {
    // "open: Permission denied" gives "open"; a text without a colon is kept whole.
    std::string what = e.what();
    auto colon = what.find(':');
    return colon == std::string::npos ? what : what.substr(0, colon);
}

}  // namespace

CSerialPort::~CSerialPort() { Close(); }

void CSerialPort::Open(int n, std::uint32_t baud, Parity parity, std::uint8_t dataBits, StopBits stopBits,
                       FlowControl flow) {
    Close();
    const std::string com = "COM" + std::to_string(n);
    std::optional<std::string> path;
    // A negative n skips the map and fails like an unknown one; the exception gets no device path,
    // so it can check whether COM n is a virtual product's port.
    if (n >= 0) path = platform::PortMap::devicePathOf(static_cast<unsigned>(n));
    if (!path) throw CSerialException(ENOENT, com, {}, "no device is known as " + com);
    openDevice(*path, com + " (" + *path + ")", baud, parity, dataBits, stopBits, flow);
}

void CSerialPort::OpenPath(const std::string& path, std::uint32_t baud, Parity parity, std::uint8_t dataBits,
                           StopBits stopBits, FlowControl flow) {
    Close();
    openDevice(path, path, baud, parity, dataBits, stopBits, flow);
}

void CSerialPort::openDevice(const std::string& path, const std::string& portName, std::uint32_t baud,
                             Parity parity, std::uint8_t dataBits, StopBits stopBits, FlowControl flow) {
    try {
        m_device.open(path);
        m_device.configure(baud, static_cast<platform::SerialDevice::Parity>(parity), dataBits,
                           static_cast<platform::SerialDevice::StopBits>(stopBits),
                           static_cast<platform::SerialDevice::FlowControl>(flow));
    } catch (const std::system_error& e) {
        // A port left open with settings it did not accept would only hold
        // the device away from others.
        m_device.close();
        // The failing call becomes the detail, e.g. "unsupported baud rate 250000"; open and flock
        // failures get none, leaving the errno text and its advice to explain them.
        std::string detail = callOf(e);
        if (detail == "unsupported baud rate") detail += " " + std::to_string(baud);
        throw CSerialException(static_cast<std::uint32_t>(errnoOf(e)), portName, path,
                               detail == "open" || detail == "flock" ? std::string() : detail);
    }
    // Port state is set only after open and configure both succeeded, so a failed open leaves the
    // state that Close cleared.
    m_strPortName = portName;
    m_rx.clear();
    m_rxHead = 0;
    m_seen = 0;
    m_nBaud = baud;
}

void CSerialPort::Close() {
    // A wait may sleep on this port's descriptor, closed under it by a
    // handler that the wait ran (an Abort button).
    const bool wasOpen = m_device.isOpen();
    // traceDiscarded reads from the driver, so it has to run while the descriptor is still open.
    if (wasOpen && s_pTraceSink) traceDiscarded();
    m_device.close();
    if (wasOpen) platform::wakeWaits();
    m_strPortName.clear();
    m_rx.clear();
    m_rxHead = 0;
    m_seen = 0;
    m_nBaud = 0;
    m_traceRx.clear();
    // Reported last, after every buffer has been cleared, so the sink sees the operation as
    // finished.
    if (wasOpen && s_pTraceSink) s_pTraceSink->OnPortClosed();
}

void CSerialPort::trace(TraceFrame::Direction direction, TraceFrame::Shape shape, const std::uint8_t* bytes,
                        std::size_t count) const {
    TraceFrame frame;
    frame.timeUs = platform::nowUs();
    frame.direction = direction;
    frame.shape = shape;
    frame.protocol = m_traceProtocol;
    frame.baud = m_nBaud;
    frame.bytes.assign(bytes, bytes + count);
    s_pTraceSink->OnFrame(std::move(frame));
}

void CSerialPort::traceReceived(TraceFrame::Shape shape) {
    // Nothing was read since the last frame, so no empty frame is traced.
    if (m_traceRx.empty()) return;
    trace(TraceFrame::Direction::Received, shape, m_traceRx.data(), m_traceRx.size());
    m_traceRx.clear();
}

void CSerialPort::traceDiscarded() {
    traceReceived(TraceFrame::Shape::Unknown);
    // Looking costs one read that returns at once; a line that fails here
    // fails the purge or close just the same, so the trace stays quiet.
    try {
        // pullDriver moves the driver's bytes into m_rx without consuming them; PurgeRx or Close
        // throws them away after this returns.
        if (m_device.isOpen()) pullDriver();
    } catch (const CSerialException&) {
    }
    if (m_rx.size() > m_rxHead)
        trace(TraceFrame::Direction::Received, TraceFrame::Shape::NoFrame, m_rx.data() + m_rxHead,
              m_rx.size() - m_rxHead);
}

void CSerialPort::raise(int error, const std::string& detail) const {
    // m_device.path() goes along so that permission and busy failures are explained for the actual
    // device.
    throw CSerialException(static_cast<std::uint32_t>(error), m_strPortName, m_device.path(), detail);
}

void CSerialPort::raise(const std::system_error& e) const { raise(errnoOf(e), callOf(e)); }

void CSerialPort::requireOpen() const {
    if (!m_device.isOpen()) raise(EBADF, "the port is not open");
}

void CSerialPort::SetReadTimeoutsImmediate() { requireOpen(); }

void CSerialPort::SetWriteTimeoutsBlocking() { requireOpen(); }

void CSerialPort::pullDriver() {
    // Reading straight away costs one call where asking for the count first
    // costs two; a read that fills the chunk may have left more behind.
    constexpr std::size_t kChunk = 512;
    try {
        for (;;) {
            // Once everything has been read, the buffer starts over at its front instead of
            // growing.
            if (m_rxHead > 0 && m_rxHead == m_rx.size()) {
                m_rx.clear();
                m_rxHead = 0;
            }
            const std::size_t old = m_rx.size();
            m_rx.resize(old + kChunk);
            // With 700 bytes waiting, the first read takes 512 and the second 188, which ends the
            // loop; exactly 512 costs a third read that returns 0.
            const std::size_t got = m_device.read(m_rx.data() + old, kChunk);
            m_rx.resize(old + got);
            if (got < kChunk) return;
        }
    } catch (const std::system_error& e) {
        raise(e);
    }
}

std::uint32_t CSerialPort::Read(void* buffer, std::uint32_t count) {
    requireOpen();
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::uint32_t done = 0;
    // Buffered bytes go out first, in order; only the remainder is asked of the driver.
    const std::size_t buffered = m_rx.size() - m_rxHead;
    if (buffered > 0 && count > 0) {
        done = static_cast<std::uint32_t>(std::min<std::size_t>(buffered, count));
        std::memcpy(out, m_rx.data() + m_rxHead, done);
        m_rxHead += done;
        if (m_rxHead == m_rx.size()) {
            m_rx.clear();
            m_rxHead = 0;
        }
    }
    if (done < count) {
        try {
            done += static_cast<std::uint32_t>(m_device.read(out + done, count - done));
        } catch (const std::system_error& e) {
            raise(e);
        }
    }
    // Bytes read count against those GetQueuedCount reported: m_seen 10 with 4 bytes read leaves
    // 6, and the count never drops below 0.
    m_seen = m_seen > done ? m_seen - done : 0;
    // Kept only while tracing, until TraceReceived, a write, a purge or a close turns them into a
    // frame.
    if (s_pTraceSink) m_traceRx.insert(m_traceRx.end(), out, out + done);
    return done;
}

std::uint32_t CSerialPort::Write(const void* buffer, std::uint32_t count, TraceFrame::Shape shape) {
    requireOpen();
    if (s_pTraceSink) {
        // Bytes read before this write are traced first, so the trace keeps the order of the line:
        // the reply before the next command.
        traceReceived(TraceFrame::Shape::Unknown);
        trace(TraceFrame::Direction::Sent, shape, static_cast<const std::uint8_t*>(buffer), count);
    }
    try {
        m_device.write(buffer, count);
    } catch (const std::system_error& e) {
        raise(e);
    }
    // count is returned unchanged; a failed write throws instead.
    return count;
}

std::uint32_t CSerialPort::GetQueuedCount() {
    requireOpen();
    pullDriver();
    // From here on, WaitReadable returns at once only for bytes beyond this count.
    m_seen = m_rx.size() - m_rxHead;
    return static_cast<std::uint32_t>(m_seen);
}

void CSerialPort::PurgeRx() {
    requireOpen();
    // Traced before clearing, since the trace reads the very bytes about to be dropped.
    if (s_pTraceSink) traceDiscarded();
    m_rx.clear();
    m_rxHead = 0;
    m_seen = 0;
    try {
        // The port's own buffer is emptied above and the driver's input here, so neither keeps
        // stale bytes.
        m_device.purgeInput();
    } catch (const std::system_error& e) {
        raise(e);
    }
}

void CSerialPort::PurgeTx() {
    requireOpen();
    try {
        m_device.purgeOutput();
    } catch (const std::system_error& e) {
        raise(e);
    }
}

void CSerialPort::Flush(std::uint32_t wakeCount) {
    requireOpen();
    try {
        // Capped at 255 to fit the driver's byte-wide wake count: 300 asks for 255.
        m_device.drain(static_cast<std::uint8_t>(std::min<std::uint32_t>(wakeCount, 255)));
    } catch (const std::system_error& e) {
        raise(e);
    }
}

bool CSerialPort::WaitReadable(std::uint32_t timeoutMs) {
    requireOpen();
    // If GetQueuedCount reported 3 and a later pull left 5 unread, the 2 new bytes answer true at
    // once; with exactly 3 unread it sleeps for a new byte.
    if (m_rx.size() - m_rxHead > m_seen) return true;
    return waitDriver(1, platform::nowUs() + std::uint64_t{timeoutMs} * 1000);
}

bool CSerialPort::WaitForBytes(std::uint32_t count, std::uint64_t untilUs) {
    requireOpen();
    const std::size_t buffered = m_rx.size() - m_rxHead;
    if (buffered >= count) return true;
    // Only the missing bytes are asked of the driver, at most 255: with 300 wanted and 10 held,
    // the wake count is 255.
    return waitDriver(static_cast<std::uint32_t>(std::min<std::size_t>(count - buffered, 255)), untilUs);
}

bool CSerialPort::waitDriver(std::uint32_t wakeCount, std::uint64_t untilUs) {
    platform::WaitResult result;
    try {
        // The wake count is set before sleeping, so the driver wakes the wait only once that many
        // bytes are there.
        m_device.setWakeCount(static_cast<std::uint8_t>(wakeCount));
        result = platform::waitForEvents(m_device.fd(), untilUs);
    } catch (const std::system_error& e) {
        raise(e);
    }
    // A handler run meanwhile may have closed the port.
    requireOpen();
    // Nothing more can arrive; the caller would otherwise wait out its whole
    // time-out (minutes for some exchanges) on a dead line.
    if (result == platform::WaitResult::HungUp) raise(EIO, "the line hung up");
    // A time-out or any other wake-up without data answers false.
    return result == platform::WaitResult::Readable;
}
