#pragma once
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "link/trace_frame.h"
#include "platform/serial_device.h"

class TraceSink;

// One serial port, opened for the length of one device operation. Reads never
// wait; writes complete. Every failure throws CSerialException.
class CSerialPort {
public:
    enum Parity { EvenParity = 0, MarkParity = 1, NoParity = 2, OddParity = 3, SpaceParity = 4 };
    enum StopBits { OneStopBit = 0, OnePointFiveStopBits = 1, TwoStopBits = 2 };
    enum FlowControl {
        NoFlowControl = 0,
        CtsRtsFlowControl = 1,
        CtsDtrFlowControl = 2,
        DsrRtsFlowControl = 3,
        DsrDtrFlowControl = 4,
        XonXoffFlowControl = 5
    };

    CSerialPort() = default;
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // COM n through the port map; an unknown n fails with ENOENT. Closes the
    // port first; a failed open leaves it closed.
    void Open(int n, std::uint32_t baud, Parity parity = NoParity, std::uint8_t dataBits = 8,
              StopBits stopBits = OneStopBit, FlowControl flow = NoFlowControl);
    void OpenPath(const std::string& path, std::uint32_t baud, Parity parity = NoParity,
                  std::uint8_t dataBits = 8, StopBits stopBits = OneStopBit, FlowControl flow = NoFlowControl);
    void Close();
    bool IsOpen() const { return m_device.isOpen(); }
    // The device's descriptor, -1 when closed: what a wait sleeps on.
    int GetDescriptor() const { return m_device.fd(); }
    // "COM3 (/dev/ttyUSB0)" or the path; empty when closed.
    const std::string& GetPortName() const { return m_strPortName; }

    // Reads never wait and writes always complete here; these only check
    // that the port is open, for callers that follow the usual sequence.
    void SetReadTimeoutsImmediate();
    void SetWriteTimeoutsBlocking();

    // Up to count bytes already received (0 when none), never waits.
    std::uint32_t Read(void* buffer, std::uint32_t count);
    // Writes all count bytes and returns count. shape: what the bytes are,
    // for the trace.
    std::uint32_t Write(const void* buffer, std::uint32_t count,
                        TraceFrame::Shape shape = TraceFrame::Shape::Unknown);
    // Received bytes not yet read: takes in what the driver holds (one read
    // of the device) and counts it with what the port held already.
    std::uint32_t GetQueuedCount();
    // What the port holds already; asks the driver nothing.
    std::uint32_t GetBufferedCount() const { return static_cast<std::uint32_t>(m_rx.size() - m_rxHead); }
    void PurgeRx();
    void PurgeTx();
    // Waits until everything written has left the driver. wakeCount (not
    // 0): how many bytes the next wait wants (as WaitForBytes), told to the
    // driver in the same call.
    void Flush(std::uint32_t wakeCount = 0);

    // True at once when the port holds bytes beyond those GetQueuedCount last
    // reported; else sleeps until the driver has bytes (true) or timeoutMs
    // pass. A line that hung up (adapter unplugged, virtual product gone)
    // throws EIO.
    bool WaitReadable(std::uint32_t timeoutMs);
    // True at once when the port holds count unread bytes; else sleeps until
    // the driver has what is missing (true; more than 255 missing: the first
    // 255) or the clock reaches untilUs (platform::nowUs()). The driver wakes
    // the sleep for the last of those bytes only, so a reply costs one
    // wake-up however it trickles in. Throws EIO as WaitReadable does.
    // Both sleep through platform::waitForEvents, so a front end stays alive.
    bool WaitForBytes(std::uint32_t count, std::uint64_t untilUs);

    // The trace of every port of the program; nullptr (the default) turns it
    // off, which leaves each operation one test of this pointer dearer.
    static void SetTraceSink(TraceSink* sink) { s_pTraceSink = sink; }
    static TraceSink* GetTraceSink() { return s_pTraceSink; }
    // Whose codes the traced frames carry (the firmware loader's port talks
    // to a bootloader).
    void SetTraceProtocol(TraceFrame::Protocol protocol) { m_traceProtocol = protocol; }
    // The bytes read since the last frame form one frame of this shape: the
    // reader knows where frames end. Bytes read and not claimed so are
    // traced as they are before the next write or purge.
    void TraceReceived(TraceFrame::Shape shape) {
        if (s_pTraceSink) traceReceived(shape);
    }

private:
    void openDevice(const std::string& path, const std::string& portName, std::uint32_t baud, Parity parity,
                    std::uint8_t dataBits, StopBits stopBits, FlowControl flow);
    [[noreturn]] void raise(int error, const std::string& detail = {}) const;
    void requireOpen() const;
    // Moves what the driver holds into m_rx, so poll() then only wakes for
    // bytes that are new.
    void pullDriver();
    // Sleeps until the driver holds wakeCount (1 to 255) bytes.
    bool waitDriver(std::uint32_t wakeCount, std::uint64_t untilUs);
    [[noreturn]] void raise(const std::system_error& e) const;
    void trace(TraceFrame::Direction direction, TraceFrame::Shape shape, const std::uint8_t* bytes,
               std::size_t count) const;
    void traceReceived(TraceFrame::Shape shape);
    // Before bytes are thrown away: what was read and not claimed as a
    // frame, then what was never read (with what the driver still held).
    void traceDiscarded();

    static inline TraceSink* s_pTraceSink = nullptr;

    platform::SerialDevice m_device;
    std::string m_strPortName;
    std::vector<std::uint8_t> m_rx;  // received from the driver, not yet read
    std::size_t m_rxHead = 0;        // first unread byte of m_rx
    std::size_t m_seen = 0;          // unread bytes GetQueuedCount has reported
    std::uint32_t m_nBaud = 0;
    TraceFrame::Protocol m_traceProtocol = TraceFrame::Protocol::Application;
    std::vector<std::uint8_t> m_traceRx;  // read, not yet traced (only while tracing)
};
