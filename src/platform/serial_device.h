#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <termios.h>

namespace platform {

// One serial device (tty) opened exclusively in raw mode. Every failure of a
// system call throws std::system_error carrying errno (generic category).
class SerialDevice {
public:
    // The numeric values are the ones the program's callers pass around.
    enum class Parity : std::uint8_t { Even = 0, Mark = 1, None = 2, Odd = 3, Space = 4 };
    enum class StopBits : std::uint8_t { One = 0, OneAndHalf = 1, Two = 2 };
    enum class FlowControl : std::uint8_t { None = 0, CtsRts = 1, CtsDtr = 2, DsrRts = 3, DsrDtr = 4, XonXoff = 5 };

    SerialDevice() = default;
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // Opens path read/write, non-blocking, exclusive (a second opener gets
    // EBUSY), in raw mode. Closes a device already open first.
    void open(const std::string& path);
    // Applies the line settings. Throws EINVAL for a rate or size the
    // driver interface cannot express, ENOTSUP for DSR flow control.
    void configure(std::uint32_t baud, Parity parity, std::uint8_t dataBits, StopBits stopBits,
                   FlowControl flow);
    void close() noexcept;
    // The mapping configure() applies, on settings in hand. Pseudo-terminals
    // force CS8 without parity, so this is where the whole mapping shows.
    static void applyLineSettings(termios& tio, std::uint32_t baud, Parity parity, std::uint8_t dataBits,
                                  StopBits stopBits, FlowControl flow);

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

    // Up to count bytes already received; 0 when there are none. Never waits.
    std::size_t read(void* buffer, std::size_t count);
    // Hands all count bytes to the driver, waiting for room when it is full.
    void write(const void* buffer, std::size_t count);
    // Bytes received and waiting in the driver.
    std::size_t queued() const;
    void purgeInput();
    void purgeOutput();
    // Waits until the driver has sent everything written; with wakeCount
    // (not 0) sets it as setWakeCount does, in the same call.
    void drain(std::uint8_t wakeCount = 0);
    // How many received bytes (1 to 255) make poll() report the device
    // readable; reads still return at once with whatever is there. A wait for
    // a reply of that size then wakes once, for its last byte. Asks the
    // driver only when the count changes.
    void setWakeCount(std::uint8_t bytes);

private:
    void requireOpen() const;
    // Applies settings_ with VMIN set to bytes; request: TCSETS, or TCSETSW
    // to drain first.
    void applyWakeCount(std::uint8_t bytes, unsigned long request);

    int fd_ = -1;
    termios settings_{};  // as last applied, so a new wake count costs one call
    std::string path_;
};

}  // namespace platform
