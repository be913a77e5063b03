// Device link figures against a responder on a pseudo-terminal:
//   (a) round trip of a short command, unpaced responder
//   (b) CPU spent while waiting 2 s for a reply that never comes
//   (c) CPU spent while a 255-byte long reply trickles in over 1 s
// The waits sleep in poll(), so (b) and (c) should stay below 1% of a core;
// (d) shows what waking every 10 ms alone would cost, for comparison.
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_port.h"
#include "sim/pty_pair.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    auto sec = [](const timeval& tv) { return tv.tv_sec + tv.tv_usec / 1e6; };
    return sec(ru.ru_utime) + sec(ru.ru_stime);
}

// Reads exactly n bytes from fd; false when stop is set or the line fails.
bool takeBytes(int fd, std::size_t n, const std::atomic<bool>& stop) {
    std::uint8_t buf[512];
    while (n > 0) {
        if (stop) return false;
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0) continue;
        ssize_t r = read(fd, buf, std::min(sizeof buf, n));
        if (r <= 0) return false;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

void writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

double roundTripMedianUs(CSerialPort& port, int masterFd) {
    constexpr int kRounds = 2000;
    std::atomic<bool> stop{false};
    std::thread device([&] {
        std::uint8_t req[4];
        while (!stop) {
            pollfd pfd{masterFd, POLLIN, 0};
            if (poll(&pfd, 1, 100) <= 0) continue;
            std::size_t got = 0;
            while (got < 4) {
                ssize_t r = read(masterFd, req + got, 4 - got);
                if (r <= 0) return;
                got += static_cast<std::size_t>(r);
            }
            writeAll(masterFd, req, 4);  // echo: a valid short reply with the same code
        }
    });
    DeviceLink link(&port);
    std::vector<double> us;
    us.reserve(kRounds);
    for (int i = 0; i < kRounds; ++i) {
        auto t0 = Clock::now();
        link.sendCommand(0x26, static_cast<std::uint16_t>(i), 1000);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    stop = true;
    device.join();
    std::sort(us.begin(), us.end());
    std::printf("    p10 %.1f us, p90 %.1f us, max %.1f us over %d rounds\n", us[kRounds / 10],
                us[kRounds * 9 / 10], us.back(), kRounds);
    return us[kRounds / 2];
}

double silentWaitCpuPercent(CSerialPort& port) {
    DeviceLink link(&port);
    auto t0 = Clock::now();
    double c0 = cpuSeconds();
    try {
        link.sendCommand(0x26, std::uint16_t{0}, 2000);
        std::printf("    unexpected reply after");
    } catch (const JException& e) {
        std::printf("    \"%s\" after", e.GetText().c_str());
    }
    double cpu = cpuSeconds() - c0;
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf(" %.2f s, %.2f ms CPU\n", wall, cpu * 1e3);
    return 100.0 * cpu / wall;
}

double trickleCpuPercent(CSerialPort& port, int masterFd) {
    std::vector<std::uint8_t> frame{0x07, 0xFF};
    for (int i = 0; i < 255; ++i) frame.push_back(static_cast<std::uint8_t>(i));
    std::uint8_t sum = 0xFF;
    for (auto b : frame) sum ^= b;
    frame.push_back(sum);

    // The product is another machine: a child process, so its own wake-ups
    // stay out of this process's figure.
    pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return -1;
    }
    if (child == 0) {
        std::atomic<bool> never{false};
        if (!takeBytes(masterFd, 5, never)) _exit(1);
        // 258 bytes over about one second, one at a time: the worst case for
        // a wait that wakes per arrival.
        const auto gap = std::chrono::microseconds(1000000 / static_cast<int>(frame.size()));
        auto next = Clock::now();
        for (auto b : frame) {
            writeAll(masterFd, &b, 1);
            next += gap;
            std::this_thread::sleep_until(next);
        }
        _exit(0);
    }
    DeviceLink link(&port);
    std::uint8_t request[2] = {0x00, 0xFF};
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    auto t0 = Clock::now();
    double c0 = cpuSeconds();
    try {
        link.sendMessage(0x87, request, 2);
        std::uint16_t r = link.readFixedReply(500, 0x07, 258, buffer);
        std::printf("    reply n=%u in", r >> 8);
    } catch (const JException& e) {
        std::printf("    failed: \"%s\" after", e.GetText().c_str());
    }
    double cpu = cpuSeconds() - c0;
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    waitpid(child, nullptr, 0);
    std::printf(" %.2f s, %.2f ms CPU\n", wall, cpu * 1e3);
    return 100.0 * cpu / wall;
}

// What the machine charges for nothing but 10-ms poll() sleeps over 2 s: what
// a wait that woke on a schedule would cost.
double bareSliceCpuPercent() {
    auto t0 = Clock::now();
    double c0 = cpuSeconds();
    while (Clock::now() - t0 < std::chrono::seconds(2)) poll(nullptr, 0, 10);
    double cpu = cpuSeconds() - c0;
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("    %.2f s, %.2f ms CPU\n", wall, cpu * 1e3);
    return 100.0 * cpu / wall;
}

// The machine is shared and its wake-ups cost varies; the median of three runs.
template <typename F>
double medianOf3(F run) {
    double r[3] = {run(), run(), run()};
    std::sort(r, r + 3);
    return r[1];
}

}  // namespace

int main() {
    sim::PtyPair pty;
    CSerialPort port;
    port.OpenPath(pty.slavePath(), 115200);
    port.SetReadTimeoutsImmediate();
    port.SetWriteTimeoutsBlocking();

    std::printf("(a) short command round trip, unpaced responder\n");
    double median = roundTripMedianUs(port, pty.masterFd());
    std::printf("    median %.1f us\n", median);

    std::printf("(b) waiting 2 s for a reply that never comes\n");
    double silent = medianOf3([&] { return silentWaitCpuPercent(port); });
    std::printf("    CPU %.3f %% of one core, median of 3 (aim: under 1 %%)\n", silent);

    std::printf("(c) 255-byte long reply trickling in over 1 s, byte by byte from another process (readFixedReply)\n");
    double trickle = medianOf3([&] { return trickleCpuPercent(port, pty.masterFd()); });
    std::printf("    CPU %.3f %% of one core, median of 3 (aim: under 1 %%)\n", trickle);

    std::printf("(d) reference: bare 10-ms poll() sleeps for 2 s, no link\n");
    double bare = medianOf3(bareSliceCpuPercent);
    std::printf("    CPU %.3f %% of one core, median of 3\n", bare);
    return 0;
}
