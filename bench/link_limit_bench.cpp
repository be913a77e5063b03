// The link against the line's physical limit:
//   (a) a Corno read against its twin pacing both directions at 9600 baud
//       (requests heard when the line has carried them, answers sent byte
//       by byte), as a ratio to the wire's own time for the same bytes. The
//       transfer is timed, from the first byte the twin heard to the last it
//       sent: opening the port and writing the file are not the line's.
//       Beside it, what the twin's own timers added (a UART adds nothing)
//       and, from a second read with the trace on, the program's own part
//       of each turnaround; then a third read with both on one CPU;
//   (b) wake-ups and CPU of a 2 s silent wait, as the CLI waits, the median
//       of three after one that warms up (bench_window_wait_bench measures
//       the window's);
//   (c) system calls per paced exchange, counted with ptrace between two
//       markers in a child process.
// Aims: (a) at most 1.03, (b) a handful of wake-ups per second and at most
// 0.1 % of a core, (c) at most 8.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_port.h"
#include "link/trace_sink.h"
#include "products/product_table.h"
#include "sim/pty_pair.h"
#include "sim/scripted_product.h"
#include "sim/virtual_device.h"
#include "support/syscall_watch.h"
#include "thread_figures.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"

namespace {

using Clock = std::chrono::steady_clock;

sim::DeviceOptions pacedBothWays() {
    sim::DeviceOptions options;
    options.pacing = true;
    options.pacedRequests = true;
    return options;
}

// The program's own part of each turnaround: from taking a reply in to
// handing the next request to the driver, as the trace dates them.
class OwnTime : public TraceSink {
public:
    void OnFrame(TraceFrame&& frame) override {
        if (frame.direction == TraceFrame::Direction::Sent && m_replyUs != 0) m_gaps.push_back(frame.timeUs - m_replyUs);
        m_replyUs = frame.direction == TraceFrame::Direction::Received ? frame.timeUs : 0;
    }
    void print() {
        if (m_gaps.empty()) return;
        std::sort(m_gaps.begin(), m_gaps.end());
        std::printf("    of each turnaround, the program's own (reply taken in to next request written): median %llu us, "
                    "longest %llu us\n",
                    static_cast<unsigned long long>(m_gaps[m_gaps.size() / 2]),
                    static_cast<unsigned long long>(m_gaps.back()));
    }

private:
    std::uint64_t m_replyUs = 0;
    std::vector<std::uint64_t> m_gaps;
};

void cornoRead(TraceSink* trace) {
    sim::VirtualDevice device(products::ProductTable::makeTwin("corno"), pacedBothWays());
    device.start();
    const std::string out = (std::filesystem::temp_directory_path() / "vokara-bench-corno.vco").string();
    std::ostringstream sink, err;
    CSerialPort::SetTraceSink(trace);
    const auto t0 = Clock::now();
    const int status = cli::runCli({"--port", device.portPath(), "--yes", "--quiet", "read", "corno", "-o", out}, sink, err);
    const double command = std::chrono::duration<double>(Clock::now() - t0).count();
    CSerialPort::SetTraceSink(nullptr);
    const sim::DeviceStats stats = device.stats();
    const double seconds = std::chrono::duration<double>(stats.lastByteWent - stats.firstByteCame).count();
    device.stop();
    std::filesystem::remove(out);
    if (status != 0) {
        std::printf("    the read failed (%d): %s\n", status, err.str().c_str());
        return;
    }
    if (trace) return;
    const double wire = static_cast<double>(stats.bytesHeard + stats.bytesSent) * 10 / 9600;
    std::printf("    %llu frames, %llu bytes out, %llu back: transfer %.3f s, wire %.3f s, ratio %.4f (aim: at most 1.03)\n",
                static_cast<unsigned long long>(stats.framesHeard), static_cast<unsigned long long>(stats.bytesHeard),
                static_cast<unsigned long long>(stats.bytesSent), seconds, wire, seconds / wire);
    const double late = static_cast<double>(stats.lateLastBytes.count()) / 1e6;
    std::printf("    the twin's own lateness on its answers' last bytes: %.3f s; the ratio without it %.4f\n", late,
                (seconds - late) / wire);
    std::printf("    the program's turnarounds: %.3f s in %llu (%.0f us each); the whole command: %.3f s\n",
                stats.programTurnaround.count() / 1e6, static_cast<unsigned long long>(stats.turnarounds),
                stats.turnarounds ? static_cast<double>(stats.programTurnaround.count()) / stats.turnarounds : 0.0,
                command);
}

void silentWait() {
    ui::HeadlessFrontEnd front;  // the CLI's: timers in real time
    front.setRealTime(true);
    ui::FrontEnd::install(&front);
    sim::PtyPair pty;
    CSerialPort port;
    port.OpenPath(pty.slavePath(), 9600);
    DeviceLink link(&port);
    benchfig::ThreadFigures::medianOf(3, [&] {
        try {
            link.sendCommand(0x26, std::uint16_t{0}, 2000);
        } catch (const JException&) {
        }
    }).print("CLI");
    ui::FrontEnd::install(nullptr);
}

// The paced exchanges the child runs between its two markers.
constexpr int kExchanges = 50;

[[noreturn]] void exchangesUnderTrace() {
    testsupport::SyscallWatch::beTraced();
    auto product = std::make_shared<sim::ScriptedProduct>();
    product->on(sim::ScriptedProduct::Match::anyWith(0x27), sim::Reply{sim::ReplyChunk::shortFrame(0x27, 0x0102)});
    const std::uint8_t data[4] = {1, 2, 3, 4};
    product->on(sim::ScriptedProduct::Match::anyWith(0x91), sim::Reply{sim::ReplyChunk::longFrame(0x91, data)});
    sim::VirtualDevice device(product, pacedBothWays());
    device.start();
    CSerialPort port;
    port.OpenPath(device.portPath(), 9600);
    DeviceLink link(&port);
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    const std::uint8_t id[2] = {0x34, 0x12};
    link.sendCommand(0x27, std::uint16_t{0}, 1000);  // first use: allocations
    int failures = 0;
    testsupport::SyscallWatch::mark();
    for (int i = 0; i < kExchanges; ++i) {
        try {
            link.sendCommand(0x27, std::uint16_t{0}, 1000);
        } catch (const JException&) {
            ++failures;
        }
    }
    testsupport::SyscallWatch::mark();
    for (int i = 0; i < kExchanges; ++i) {
        try {
            link.sendMessage(0x91, id, 2);
            link.waitRead(1000, 0x91, buffer);
        } catch (const JException&) {
            ++failures;
        }
    }
    testsupport::SyscallWatch::mark();
    port.Close();
    device.stop();
    ::_exit(failures == 0 ? 0 : 1);
}

void systemCalls() {
    const pid_t child = ::fork();
    if (child < 0) return std::perror("fork");
    if (child == 0) exchangesUnderTrace();
    long counts[2] = {0, 0};
    const auto result = testsupport::SyscallWatch::watch(child, [&](int marker, long, long) {
        if (marker == 1 || marker == 2) ++counts[marker - 1];
    });
    if (result.traced && result.exitedOk && result.markers >= 3) {
        std::printf("    short command and reply: %.1f per exchange (aim: at most 8)\n",
                    static_cast<double>(counts[0]) / kExchanges);
        std::printf("    long frame and waitRead: %.1f per exchange (aim: at most 8)\n",
                    static_cast<double>(counts[1]) / kExchanges);
    } else {
        std::printf("    could not count (ptrace refused, or the exchanges failed)\n");
    }
}

}  // namespace

int main() {
    std::printf("(a) Corno read, twin pacing both directions at 9600 baud\n");
    cornoRead(nullptr);
    // Once more with the trace on, only for its times.
    OwnTime own;
    cornoRead(&own);
    own.print();
    // Once more with the program and the twin on one CPU: a wake-up then
    // never waits for another CPU to come out of its sleep, which under a
    // hypervisor costs more than anything the program does.
    cpu_set_t all;
    if (::sched_getaffinity(0, sizeof all, &all) == 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &all)) {
                CPU_SET(c, &one);
                break;
            }
        if (::sched_setaffinity(0, sizeof one, &one) == 0) {
            std::printf("  the same on one CPU:\n");
            cornoRead(nullptr);
            ::sched_setaffinity(0, sizeof all, &all);
        }
    }
    std::printf("(b) a 2 s silent wait\n");
    silentWait();
    std::printf("(c) system calls per paced exchange at 9600 baud\n");
    systemCalls();
    return 0;
}
