#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/fault.h"
#include "sim/product.h"
#include "sim/pty_pair.h"

namespace sim {

struct DeviceOptions {
    // Send at the line's baud rate (10 bits per byte) instead of all at once.
    bool pacing = false;
    // With pacing, also hear each request only when the line has carried it,
    // as a product at the end of a real line would: a pty hands it over at
    // once. The line carries what the program writes one byte time a byte,
    // in order, from when it was written.
    bool pacedRequests = false;
    // A partial frame that gets no byte for this long is dropped.
    std::chrono::milliseconds stall{200};
    std::vector<Fault> faults;
};

struct DeviceStats {
    std::uint64_t framesHeard = 0;    // handed to the product; faults count these
    std::uint64_t framesIgnored = 0;  // sent at a rate the product does not listen at
    std::uint64_t bytesDropped = 0;   // partial frames dropped after a stall
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesHeard = 0;     // of the frames handed to the product
    // The traffic's span: the first byte the program sent came, the last
    // byte of an answer went (zero while there was none).
    std::chrono::steady_clock::time_point firstByteCame{};
    std::chrono::steady_clock::time_point lastByteWent{};
    // From the last byte of an answer to the first of the next request: the
    // program's share of that span.
    std::chrono::microseconds programTurnaround{0};
    std::uint64_t turnarounds = 0;
    // Paced: how much later than their times the answers' last bytes went
    // out, in all; a UART is never late, this thread's timers are.
    std::chrono::microseconds lateLastBytes{0};
    bool hungUp = false;
};

// A product on the far end of a pseudo-terminal. The program opens portPath()
// as its serial port; a thread on the master side cuts what the program sends
// into frames, hands each to the product and writes the answer back, with the
// faults asked for.
//
//   auto product = std::make_shared<sim::ScriptedProduct>();   // or sim::makeProduct("corno")
//   sim::VirtualDevice device(product);
//   device.addFault(sim::Fault::parse("silent@2"));            // any time, also while running
//   device.start();
//   ... open device.portPath() at 9600 baud and talk ...
//   device.stop();                                             // also done by the destructor
//
// Hang-up (FaultKind::HangUp): the device closes the master and its own hold
// on the slave and its thread ends. On Linux the program's open port then
// sees: poll() POLLHUP (with POLLIN and POLLERR), read() 0 (end of file),
// write(), tcgetattr(), tcsetattr(), tcflush() and ioctl(FIONREAD) fail with
// EIO, close() succeeds, and opening portPath() again fails with ENOENT.
class VirtualDevice {
public:
    // Opens the pty at once, so portPath() is known before start().
    // Throws std::system_error (no pty) or std::invalid_argument (no product).
    explicit VirtualDevice(std::shared_ptr<Product> product, DeviceOptions options = {});
    ~VirtualDevice();
    VirtualDevice(const VirtualDevice&) = delete;
    VirtualDevice& operator=(const VirtualDevice&) = delete;

    const std::string& portPath() const { return pty_.slavePath(); }
    Product& product() const { return *product_; }

    void start();  // throws std::system_error; does nothing when running
    void stop();   // wakes and joins the thread; answers not sent yet are dropped
    bool running() const { return thread_.joinable(); }

    void setPacing(bool on);
    void addFault(const Fault& fault);
    // The fault for the next count frames from now (first and last of the fault are ignored).
    void addFaultForNext(Fault fault, std::uint64_t count);
    void clearFaults();

    DeviceStats stats() const;
    // Blocks until the device hung up or the time is over; true if it hung up.
    bool waitForHangUp(std::chrono::milliseconds timeout) const;

private:
    class Loop;
    friend class Loop;

    std::shared_ptr<Product> product_;
    PtyPair pty_;
    int wake_ = -1;  // eventfd that stop() signals
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    DeviceOptions options_;
    DeviceStats stats_;
};

}  // namespace sim
