#include "platform/serial_device.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>
#include <utility>

#include "platform/clock.h"

namespace platform {
namespace {

[[noreturn]] void fail(int err, const char* what) {
    throw std::system_error(err, std::generic_category(), what);
}

[[noreturn]] void failErrno(const char* what) { fail(errno, what); }

speed_t speedOf(std::uint32_t baud) {
    static constexpr std::array<std::pair<std::uint32_t, speed_t>, 31> rates{{
        {50, B50},         {75, B75},           {110, B110},         {134, B134},
        {150, B150},       {200, B200},         {300, B300},         {600, B600},
        {1200, B1200},     {1800, B1800},       {2400, B2400},       {4800, B4800},
        {9600, B9600},     {19200, B19200},     {38400, B38400},     {57600, B57600},
        {115200, B115200}, {230400, B230400},   {460800, B460800},   {500000, B500000},
        {576000, B576000}, {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
        {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
        {3500000, B3500000}, {4000000, B4000000}, {0, B0},
    }};
    for (const auto& [rate, speed] : rates) {
        if (rate == baud && rate != 0) return speed;
    }
    fail(EINVAL, "unsupported baud rate");
}

// The kernel's own termios, what TCSETS takes: glibc's tcsetattr reads the
// settings back around that one call, three calls where a wait wants one.
// The layout is that of x86, ARM and RISC-V; elsewhere tcsetattr does it.
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__) || defined(__arm__) || defined(__riscv)
#define VOKARA_KERNEL_TERMIOS
struct KernelTermios {
    tcflag_t iflag, oflag, cflag, lflag;
    cc_t line;
    cc_t cc[19];
};
static_assert(VMIN < 19 && VTIME < 19);
#endif

// A write that makes no progress this long is a stuck line (flow control
// held off, adapter wedged); give up rather than hang the program.
constexpr std::uint64_t kWriteStallMs = 10000;

}  // namespace

SerialDevice::~SerialDevice() { close(); }

void SerialDevice::open(const std::string& path) {
    close();
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) failErrno("open");
    auto giveUp = [fd](int err, const char* what) {
        ::close(fd);
        fail(err, what);
    };
    // TIOCEXCL alone does not stop a privileged opener; the lock does.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) giveUp(errno == EWOULDBLOCK ? EBUSY : errno, "flock");
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) giveUp(errno, "tcgetattr");
    if (::ioctl(fd, TIOCEXCL) != 0) giveUp(errno, "TIOCEXCL");
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 1;  // reads never wait (O_NONBLOCK); poll() wakes for one byte
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        int err = errno;
        ::ioctl(fd, TIOCNXCL);
        giveUp(err, "tcsetattr");
    }
    fd_ = fd;
    path_ = path;
    settings_ = tio;
}

void SerialDevice::configure(std::uint32_t baud, Parity parity, std::uint8_t dataBits,
                             StopBits stopBits, FlowControl flow) {
    requireOpen();
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) failErrno("tcgetattr");
    applyLineSettings(tio, baud, parity, dataBits, stopBits, flow);
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) failErrno("tcsetattr");
    settings_ = tio;
}

void SerialDevice::applyLineSettings(termios& tio, std::uint32_t baud, Parity parity, std::uint8_t dataBits,
                                     StopBits stopBits, FlowControl flow) {
    speed_t speed = speedOf(baud);
    if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0) failErrno("cfsetspeed");

    tio.c_cflag &= ~CSIZE;
    switch (dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: fail(EINVAL, "unsupported data bits");
    }

    tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (parity) {
    case Parity::None: break;
    case Parity::Even: tio.c_cflag |= PARENB; break;
    case Parity::Odd: tio.c_cflag |= PARENB | PARODD; break;
    case Parity::Mark: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case Parity::Space: tio.c_cflag |= PARENB | CMSPAR; break;
    default: fail(EINVAL, "unsupported parity");
    }

    // termios has no one-and-a-half stop bits; two is the nearest a UART
    // receiving at 1.5 still accepts.
    switch (stopBits) {
    case StopBits::One: tio.c_cflag &= ~CSTOPB; break;
    case StopBits::OneAndHalf:
    case StopBits::Two: tio.c_cflag |= CSTOPB; break;
    default: fail(EINVAL, "unsupported stop bits");
    }

    tio.c_cflag &= ~CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    switch (flow) {
    case FlowControl::None: break;
    // The CTS input is what matters for output flow; Linux drives RTS as the
    // matching handshake line and has no DTR handshake.
    case FlowControl::CtsRts:
    case FlowControl::CtsDtr: tio.c_cflag |= CRTSCTS; break;
    case FlowControl::DsrRts:
    case FlowControl::DsrDtr: fail(ENOTSUP, "DSR flow control");
    case FlowControl::XonXoff:
        tio.c_iflag |= IXON | IXOFF;
        tio.c_cc[VSTART] = 0x11;
        tio.c_cc[VSTOP] = 0x13;
        break;
    default: fail(EINVAL, "unsupported flow control");
    }
}

void SerialDevice::close() noexcept {
    if (fd_ < 0) return;
    // The exclusive flag belongs to the tty and outlives this descriptor while
    // another one (a pseudo-terminal's keeper) holds the tty open.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

void SerialDevice::requireOpen() const {
    if (fd_ < 0) fail(EBADF, "port not open");
}

std::size_t SerialDevice::read(void* buffer, std::size_t count) {
    requireOpen();
    if (count == 0) return 0;
    for (;;) {
        ssize_t got = ::read(fd_, buffer, count);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        failErrno("read");
    }
}

void SerialDevice::write(const void* buffer, std::size_t count) {
    requireOpen();
    const auto* p = static_cast<const unsigned char*>(buffer);
    std::uint64_t lastProgress = nowMs();
    while (count > 0) {
        ssize_t put = ::write(fd_, p, count);
        if (put > 0) {
            p += put;
            count -= static_cast<std::size_t>(put);
            lastProgress = nowMs();
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) failErrno("write");
        std::uint64_t now = nowMs();
        if (now - lastProgress >= kWriteStallMs) fail(ETIMEDOUT, "write");
        pollfd pfd{fd_, POLLOUT, 0};
        int r = ::poll(&pfd, 1, static_cast<int>(kWriteStallMs - (now - lastProgress)));
        if (r < 0 && errno != EINTR) failErrno("poll");
        if (r > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(pfd.revents & POLLOUT))
            fail(EIO, "write");
    }
}

std::size_t SerialDevice::queued() const {
    requireOpen();
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0) failErrno("FIONREAD");
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void SerialDevice::purgeInput() {
    requireOpen();
    if (::tcflush(fd_, TCIFLUSH) != 0) failErrno("tcflush");
}

void SerialDevice::purgeOutput() {
    requireOpen();
    if (::tcflush(fd_, TCOFLUSH) != 0) failErrno("tcflush");
}

void SerialDevice::setWakeCount(std::uint8_t bytes) {
    requireOpen();
    if (bytes == 0) bytes = 1;  // 0 would make a silent line readable
    if (settings_.c_cc[VMIN] != bytes) applyWakeCount(bytes, TCSETS);
}

void SerialDevice::drain(std::uint8_t wakeCount) {
    requireOpen();
    if (wakeCount != 0 && settings_.c_cc[VMIN] != wakeCount) return applyWakeCount(wakeCount, TCSETSW);
    while (::tcdrain(fd_) != 0) {
        if (errno != EINTR) failErrno("tcdrain");
    }
}

void SerialDevice::applyWakeCount(std::uint8_t bytes, unsigned long request) {
    termios tio = settings_;
    tio.c_cc[VMIN] = bytes;
    // VTIME stays 0: the line discipline then counts bytes only, and a
    // non-blocking read is not held back by either setting.
#ifdef VOKARA_KERNEL_TERMIOS
    KernelTermios k{};
    k.iflag = tio.c_iflag & ~tcflag_t{020000000000};  // glibc's own mark of an input speed of 0
    k.oflag = tio.c_oflag;
    k.cflag = tio.c_cflag;
    k.lflag = tio.c_lflag;
    k.line = tio.c_line;
    std::memcpy(k.cc, tio.c_cc, sizeof k.cc);
    while (::ioctl(fd_, request, &k) != 0) {
#else
    while (::tcsetattr(fd_, request == TCSETSW ? TCSADRAIN : TCSANOW, &tio) != 0) {
#endif
        if (errno != EINTR) failErrno("tcsetattr");
    }
    settings_ = tio;
}

}  // namespace platform
