#pragma once
// The product's end of the cable for link tests: a thread on the pty master
// that takes the request and answers scripted bytes, whole or trickled.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace linktest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes shortFrame(std::uint8_t cmd, std::uint8_t high, std::uint8_t low) {
    return {cmd, high, low, static_cast<std::uint8_t>(~low ^ high ^ cmd)};
}

inline Bytes longFrame(std::uint8_t cmd, const Bytes& data) {
    Bytes f;
    f.reserve(data.size() + 3);
    f.push_back(cmd);
    f.push_back(static_cast<std::uint8_t>(data.size()));
    f.insert(f.end(), data.begin(), data.end());
    std::uint8_t sum = 0xFF;
    for (auto b : f) sum ^= b;
    f.push_back(sum);
    return f;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Up to n bytes from fd, giving up after timeoutMs without the rest.
inline Bytes takeBytes(int fd, std::size_t n, int timeoutMs = 2000) {
    Bytes got;
    const auto end = platform::nowMs() + static_cast<std::uint64_t>(timeoutMs);
    while (got.size() < n) {
        const auto now = platform::nowMs();
        if (now >= end) break;
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(end - now)) <= 0) continue;
        std::uint8_t buf[512];
        ssize_t r = ::read(fd, buf, std::min(sizeof buf, n - got.size()));
        if (r <= 0) break;
        got.insert(got.end(), buf, buf + r);
    }
    return got;
}

inline void sendBytes(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w <= 0) return;
        done += static_cast<std::size_t>(w);
    }
}

class DeviceSide {
public:
    explicit DeviceSide(int masterFd) : fd_(masterFd) {}
    ~DeviceSide() { finish(); }

    // Takes requestSize bytes, then sends reply: at once, or one byte every
    // gapMs. requestSize 0 answers without waiting for a request.
    void respond(std::size_t requestSize, Bytes reply, int gapMs = 0) {
        finish();
        thread_ = std::thread([this, requestSize, reply = std::move(reply), gapMs] {
            request_ = takeBytes(fd_, requestSize);
            if (request_.size() < requestSize) return;
            if (gapMs == 0) {
                sendBytes(fd_, reply);
                return;
            }
            for (std::size_t i = 0; i < reply.size(); ++i) {
                if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
                sendBytes(fd_, {reply[i]});
            }
        });
    }

    // Waits for the script to end and returns the request it took.
    Bytes finish() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    int fd_;
    std::thread thread_;
    Bytes request_;
};

}  // namespace linktest
