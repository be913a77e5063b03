#pragma once
// The program's end of a virtual product's line, with plain fds: what
// CSerialPort does, minus everything a test does not need.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

class SlavePort {
public:
    SlavePort(const std::string& path, speed_t baud) {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) throw std::runtime_error("open " + path);
        termios tio{};
        tcgetattr(fd_, &tio);
        cfmakeraw(&tio);
        cfsetspeed(&tio, baud);
        tcsetattr(fd_, TCSANOW, &tio);
        tcflush(fd_, TCIFLUSH);
    }
    ~SlavePort() { close(); }
    SlavePort(const SlavePort&) = delete;
    SlavePort& operator=(const SlavePort&) = delete;

    int fd() const { return fd_; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    void write(const Bytes& b) {
        if (::write(fd_, b.data(), b.size()) != static_cast<ssize_t>(b.size())) throw std::runtime_error("write");
    }

    // Up to count bytes; returns early once count bytes are there, else at the time-out.
    Bytes read(std::size_t count, int timeoutMs) {
        Bytes out;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (out.size() < count) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() < 0) break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            std::uint8_t buf[512];
            ssize_t n = ::read(fd_, buf, std::min(sizeof buf, count - out.size()));
            if (n <= 0) break;
            out.insert(out.end(), buf, buf + n);
        }
        return out;
    }

    // What one read() returns once something is there (0 bytes at the time-out).
    Bytes readOnce(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return {};
        std::uint8_t buf[512];
        ssize_t n = ::read(fd_, buf, sizeof buf);
        return n > 0 ? Bytes(buf, buf + n) : Bytes{};
    }

private:
    int fd_ = -1;
};

}  // namespace simtest
