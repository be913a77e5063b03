/*
 * Exercises CSerialPort on pseudo-terminals and on paths that are not ports. It checks how a
 * failed open reports its errno, names the path or COM number and leaves the port closed, and how
 * COM numbers resolve through PortMap. A held port must refuse a second opener and name the
 * holding process. Line settings must map to termios and reach the driver, and a closed port must
 * fail each operation with EBADF. The rest covers how the port's own receive buffer shapes
 * WaitReadable, WaitForBytes, Read and PurgeRx.
 */
#include "link/serial_port.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "link/device_side.h"
#include "link/serial_exception.h"
#include "platform/clock.h"
#include "platform/port_map.h"
#include "platform/serial_device.h"
#include "sim/pty_pair.h"
#include "support/temp_dir.h"

using namespace linktest;

namespace {

// The CSerialException f throws; fails the test when it throws none.
CSerialException failureOf(const std::function<void()>& f) {
    // Without a throw it records a non-fatal failure and returns an EINVAL exception, so the
    // caller's checks still have an object to run on.
    try {
        f();
    } catch (const CSerialException& e) {
        return e;
    }
    ADD_FAILURE() << "no CSerialException";
    return CSerialException(EINVAL);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The slave's line settings, as the pty master reports them.
termios settingsOf(const sim::PtyPair& pty) {
    // Read through the master because both ends of the pty share one set of terminal settings; if
    // the call fails, the test fails and the zeroed struct comes back.
    termios tio{};
    EXPECT_EQ(::tcgetattr(pty.masterFd(), &tio), 0);
    return tio;
}

TEST(SerialPort, MissingDeviceFailsAndLeavesThePortClosed) {
    sim::PtyPair pty;
    CSerialPort port;
    // This first open succeeds, so the check below shows that a failed open also drops a port that
    // was open before.
    port.OpenPath(pty.slavePath(), 9600);
    auto e = failureOf([&] { port.OpenPath("/dev/ttyNoSuchPort7", 9600); });
    EXPECT_EQ(e.GetError(), static_cast<std::uint32_t>(ENOENT));
    EXPECT_TRUE(contains(e.GetErrorMessage(), "/dev/ttyNoSuchPort7 does not exist")) << e.GetErrorMessage();
    EXPECT_TRUE(contains(e.GetErrorMessage(), std::strerror(ENOENT)));
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPort, SomethingElseThanASerialPortIsNamedSo) {
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "settings.vco").string();
    std::ofstream(file) << "not a port";
    struct Case {
        std::string path;
        int error;
    };
    // /dev/null and a regular file are not terminals and give ENOTTY; a directory gives EISDIR.
    // The message names the path either way.
    for (const Case& c : {Case{"/dev/null", ENOTTY}, Case{file, ENOTTY}, Case{dir.path().string(), EISDIR}}) {
        CSerialPort port;
        auto e = failureOf([&] { port.OpenPath(c.path, 9600); });
        EXPECT_EQ(e.GetError(), static_cast<std::uint32_t>(c.error)) << c.path;
        EXPECT_TRUE(contains(e.GetErrorMessage(), c.path + " is not a serial port: " + std::strerror(c.error)))
            << e.GetErrorMessage();
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST(SerialPort, ComNumbersResolveThroughThePortMap) {
    testsupport::ScopedConfigHome home;
    sim::PtyPair pty;
    CSerialPort port;

    // COM97 has no path in this test's port map, so the open fails with ENOENT and the message
    // names COM97.
    auto e = failureOf([&] { port.Open(97, 9600); });
    EXPECT_EQ(e.GetError(), static_cast<std::uint32_t>(ENOENT));
    EXPECT_TRUE(contains(e.GetErrorMessage(), "COM97")) << e.GetErrorMessage();
    EXPECT_FALSE(port.IsOpen());

    // numberFor enters the pty's path into the map and returns its number; Open(n) then finds the
    // path, and the port's name shows both.
    const unsigned n = platform::PortMap::numberFor(pty.slavePath(), pty.slavePath());
    port.Open(static_cast<int>(n), 9600);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.GetPortName(), "COM" + std::to_string(n) + " (" + pty.slavePath() + ")");
}

TEST(SerialPort, SecondOpenerIsToldWhichProcessHoldsThePort) {
    sim::PtyPair pty;
    CSerialPort first;
    CSerialPort second;
    first.OpenPath(pty.slavePath(), 9600);

    auto e = failureOf([&] { second.OpenPath(pty.slavePath(), 9600); });
    EXPECT_EQ(e.GetError(), static_cast<std::uint32_t>(EBUSY));
    std::string comm;
    // The holder is this test process itself, so the message must give its pid and the name read
    // from /proc/self/comm.
    std::getline(std::ifstream("/proc/self/comm"), comm);
    EXPECT_TRUE(contains(e.GetErrorMessage(), "process " + std::to_string(::getpid()) + " (" + comm + ")"))
        << e.GetErrorMessage();
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(first.IsOpen());

    // Closing gives the device up, exclusive flag included.
    first.Close();
    second.OpenPath(pty.slavePath(), 9600);
    EXPECT_TRUE(second.IsOpen());
}

TEST(SerialPort, LineSettingsReachTheDriver) {
    struct Case {
        std::uint32_t baud;
        CSerialPort::Parity parity;
        std::uint8_t dataBits;
        CSerialPort::StopBits stopBits;
        CSerialPort::FlowControl flow;
        speed_t speed;
        tcflag_t cflag;  // of PARENB PARODD CMSPAR CSTOPB CRTSCTS CSIZE
        tcflag_t iflag;  // of IXON IXOFF
    } cases[] = {
        {9600, CSerialPort::NoParity, 8, CSerialPort::OneStopBit, CSerialPort::NoFlowControl, B9600, CS8, 0},
        {115200, CSerialPort::EvenParity, 7, CSerialPort::TwoStopBits, CSerialPort::NoFlowControl, B115200,
         CS7 | PARENB | CSTOPB, 0},
        {4000000, CSerialPort::OddParity, 8, CSerialPort::OnePointFiveStopBits, CSerialPort::CtsRtsFlowControl,
         B4000000, CS8 | PARENB | PARODD | CSTOPB | CRTSCTS, 0},
        {19200, CSerialPort::MarkParity, 8, CSerialPort::OneStopBit, CSerialPort::XonXoffFlowControl, B19200,
         CS8 | PARENB | PARODD | CMSPAR, IXON | IXOFF},
        {300, CSerialPort::SpaceParity, 5, CSerialPort::OneStopBit, CSerialPort::NoFlowControl, B300,
         CS5 | PARENB | CMSPAR, 0},
    };
    // Only these bits are compared, so CLOCAL, CREAD and other flags the port sets do not disturb
    // the expected values.
    constexpr tcflag_t kLineBits = PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CSIZE;
    // A pseudo-terminal forces CS8 without parity; the rest lands as set.
    constexpr tcflag_t kPtyKeeps = PARODD | CMSPAR | CSTOPB | CRTSCTS;
    using Device = platform::SerialDevice;
    sim::PtyPair pty;
    CSerialPort port;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        termios mapped{};
        // The mapping is checked on a zeroed termios first, apart from any driver. OnePointFive
        // stop bits lands as CSTOPB, mark parity as PARENB|PARODD|CMSPAR and space parity as
        // PARENB|CMSPAR. The casts carry the enum values over unchanged.
        Device::applyLineSettings(mapped, c.baud, static_cast<Device::Parity>(c.parity), c.dataBits,
                                  static_cast<Device::StopBits>(c.stopBits), static_cast<Device::FlowControl>(c.flow));
        EXPECT_EQ(mapped.c_cflag & kLineBits, c.cflag);
        EXPECT_EQ(mapped.c_iflag & (IXON | IXOFF), c.iflag);

        // Open on an open port reopens it with the new settings.
        port.OpenPath(pty.slavePath(), c.baud, c.parity, c.dataBits, c.stopBits, c.flow);
        ASSERT_TRUE(port.IsOpen());
        termios tio = settingsOf(pty);
        EXPECT_EQ(::cfgetospeed(&tio), c.speed);
        EXPECT_EQ(::cfgetispeed(&tio), c.speed);
        // Only the bits a pty keeps are compared; CSIZE and PARENB come back as the pty forces
        // them.
        EXPECT_EQ(tio.c_cflag & kPtyKeeps, c.cflag & kPtyKeeps);
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), c.iflag);
        // In every case the port sets CLOCAL and CREAD and turns off canonical mode and echo,
        // whatever the case asks for.
        EXPECT_TRUE(tio.c_cflag & CLOCAL);
        EXPECT_TRUE(tio.c_cflag & CREAD);
        EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO));
    }
}

TEST(SerialPort, SettingsTheDriverCannotTakeFailAndLeaveThePortClosed) {
    struct Case {
        std::uint32_t baud;
        std::uint8_t dataBits;
        CSerialPort::FlowControl flow;
        int error;
    } cases[] = {
        {12345, 8, CSerialPort::NoFlowControl, EINVAL},
        {9600, 9, CSerialPort::NoFlowControl, EINVAL},
        {9600, 8, CSerialPort::DsrDtrFlowControl, ENOTSUP},
    };
    sim::PtyPair pty;
    CSerialPort port;
    // Each setting fails with its own errno: 12345 is no standard baud (EINVAL), 9 data bits do
    // not exist (EINVAL), and DSR/DTR flow cannot be set (ENOTSUP).
    for (const auto& c : cases) {
        auto e = failureOf(
            [&] { port.OpenPath(pty.slavePath(), c.baud, CSerialPort::NoParity, c.dataBits, CSerialPort::OneStopBit, c.flow); });
        EXPECT_EQ(e.GetError(), static_cast<std::uint32_t>(c.error));
        EXPECT_FALSE(port.IsOpen());
    }
    // Nothing was left holding the device.
    port.OpenPath(pty.slavePath(), 9600);
    // An open that succeeds after the failures shows that none of them left the device held
    // exclusively.
    EXPECT_TRUE(port.IsOpen());
}

TEST(SerialPort, ClosedPortFailsEveryOperationAndClosesTwiceQuietly) {
    CSerialPort port;
    // Close on a port never opened, and then again, must not throw.
    port.Close();
    port.Close();
    std::uint8_t b = 0;
    for (auto op : std::initializer_list<std::function<void()>>{
             [&] { port.Read(&b, 1); }, [&] { port.Write(&b, 1); }, [&] { port.GetQueuedCount(); },
             [&] { port.PurgeRx(); }, [&] { port.PurgeTx(); }, [&] { port.Flush(); },
             [&] { port.WaitReadable(1); }, [&] { port.SetReadTimeoutsImmediate(); }}) {
        // Each operation throws with EBADF instead of returning a count or false.
        EXPECT_EQ(failureOf(op).GetError(), static_cast<std::uint32_t>(EBADF));
    }
}

// The port keeps what it drained from the driver, so a wait for more bytes
// sleeps while part of a reply is queued instead of waking at once.
TEST(SerialPort, WaitingSleepsUntilNewBytesArrive) {
    sim::PtyPair pty;
    CSerialPort port;
    port.OpenPath(pty.slavePath(), 9600);
    std::uint8_t buf[8] = {};
    // A read with nothing queued returns 0 at once rather than blocking.
    EXPECT_EQ(port.Read(buf, sizeof buf), 0u);
    EXPECT_FALSE(port.WaitReadable(20));

    sendBytes(pty.masterFd(), {1, 2});
    // One 2-second deadline covers every wait loop in this test, so a stalled pty makes it fail
    // instead of hang.
    const auto end = platform::nowMs() + 2000;
    while (port.GetQueuedCount() < 2 && platform::nowMs() < end) port.WaitReadable(50);
    // The two bytes now sit in the port's buffer, where GetQueuedCount counts them.
    ASSERT_EQ(port.GetQueuedCount(), 2u);

    EXPECT_FALSE(port.WaitReadable(30));  // the two bytes are not news
    EXPECT_EQ(port.GetQueuedCount(), 2u);

    sendBytes(pty.masterFd(), {3});
    // A third byte is news, so this wait wakes.
    EXPECT_TRUE(port.WaitReadable(2000));
    while (port.GetQueuedCount() < 3 && platform::nowMs() < end) port.WaitReadable(50);
    // Reads take what is held without waiting: asking for 2 gives 2, and then asking for 6 gives
    // the 1 left.
    EXPECT_EQ(port.Read(buf, 2), 2u);
    EXPECT_EQ(port.Read(buf + 2, 6), 1u);
    EXPECT_EQ(Bytes(buf, buf + 3), (Bytes{1, 2, 3}));

    sendBytes(pty.masterFd(), {4, 5});
    while (port.GetQueuedCount() < 2 && platform::nowMs() < end) port.WaitReadable(50);
    port.WaitReadable(0);  // moves them into the port's own buffer
    // After the move the bytes are in the port's own buffer, so PurgeRx has to clear that buffer
    // for both the count and the read to come back empty.
    port.PurgeRx();
    EXPECT_EQ(port.GetQueuedCount(), 0u);
    EXPECT_EQ(port.Read(buf, sizeof buf), 0u);
}

// A wait for several bytes sleeps until the last of them is in, counting
// what the port holds already; reads take what is there without waiting, and
// a wait for one byte afterwards wakes for one.
TEST(SerialPort, AWaitForSeveralBytesWakesForTheLastOfThem) {
    sim::PtyPair pty;
    CSerialPort port;
    port.OpenPath(pty.slavePath(), 9600);
    std::uint8_t buf[8] = {};

    sendBytes(pty.masterFd(), {1, 2});
    // WaitForBytes takes an absolute deadline in microseconds; with two of three bytes held it
    // runs until 50 ms from now and returns false.
    EXPECT_FALSE(port.WaitForBytes(3, platform::nowUs() + 50000));
    // Reading empties the buffer, so later counts start again from zero.
    EXPECT_EQ(port.Read(buf, sizeof buf), 2u);

    sendBytes(pty.masterFd(), {3});
    EXPECT_TRUE(port.WaitReadable(2000));
    ASSERT_EQ(port.GetQueuedCount(), 1u);

    // The one held byte counts toward the three, but two are still missing, so this wait also ends
    // false after 50 ms.
    EXPECT_FALSE(port.WaitForBytes(3, platform::nowUs() + 50000));
    sendBytes(pty.masterFd(), {4, 5});
    // The two new bytes make three with the held one, so the wait wakes well before its 2-second
    // deadline.
    EXPECT_TRUE(port.WaitForBytes(3, platform::nowUs() + 2000000));
    EXPECT_EQ(port.GetQueuedCount(), 3u);
    EXPECT_TRUE(port.WaitForBytes(3, 0));  // held already: no wait
}

}  // namespace
