// What the protocol trace costs a device exchange, in system calls counted
// with ptrace in a child process: nothing while it is off; while it is on,
// one look at the driver before each purge and no file write at all until
// the port closes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "link/serial_port.h"
#include "link/trace_sink.h"
#include "support/answering_link.h"
#include "support/syscall_watch.h"

namespace {

constexpr int kExchanges = 20;
class MemorySink : public TraceSink {
public:
    void OnFrame(TraceFrame&& frame) override { frames.push_back(std::move(frame)); }
    std::vector<TraceFrame> frames;
};

void exchanges(testsupport::AnsweringLink& line) {
    for (int i = 0; i < kExchanges; ++i) line.exchange();
}

// The child: kExchanges without a trace, then as many with one; exits 0
// when every exchange was answered and the trace holds both frames of each.
[[noreturn]] void childRun() {
    testsupport::SyscallWatch::beTraced();
    int status = 1;
    try {
        testsupport::AnsweringLink line;
        line.exchange();  // first use: allocations
        MemorySink sink;
        CSerialPort::SetTraceSink(&sink);
        line.exchange();
        CSerialPort::SetTraceSink(nullptr);
        sink.frames.clear();
        sink.frames.reserve(4 * kExchanges);

        testsupport::SyscallWatch::mark();
        exchanges(line);
        testsupport::SyscallWatch::mark();
        CSerialPort::SetTraceSink(&sink);
        exchanges(line);
        CSerialPort::SetTraceSink(nullptr);
        testsupport::SyscallWatch::mark();
        line.port.Close();
        line.device.stop();
        status = sink.frames.size() == 2u * kExchanges ? 0 : 1;
    } catch (...) {
    }
    ::_exit(status);
}

struct Phase {
    long calls = 0;
    long portReads = 0;
    long otherWrites = 0;  // write() to anything but the port
};

TEST(TraceCost, OffCostsNothingAndOnWritesNoFileDuringExchanges) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) childRun();
    Phase phases[2];
    long portFd = -1;
    const auto result = testsupport::SyscallWatch::watch(child, [&](int marker, long nr, long fd) {
        if (marker != 1 && marker != 2) return;
        Phase& phase = phases[marker - 1];
        ++phase.calls;
        // The exchange writes its frame on the port first.
        if (nr == SYS_write && portFd < 0) portFd = fd;
        if (nr == SYS_read && fd == portFd) ++phase.portReads;
        if (nr == SYS_write && fd != portFd) ++phase.otherWrites;
    });
    if (!result.traced) GTEST_SKIP() << "ptrace refused";
    ASSERT_TRUE(result.exitedOk) << "the exchanges failed";
    ASSERT_EQ(result.markers, 3);
    EXPECT_EQ(phases[0].otherWrites, 0);
    EXPECT_EQ(phases[1].otherWrites, 0);
    // On: each purge first looks at what the driver holds. Everything else
    // is the same, so off adds nothing.
    EXPECT_EQ(phases[1].portReads - phases[0].portReads, kExchanges);
    EXPECT_EQ(phases[1].calls - phases[0].calls, kExchanges);
}

}  // namespace
