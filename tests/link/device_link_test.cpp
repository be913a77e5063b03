/*
 * Drives DeviceLink over a pseudo-terminal. The fixture opens a CSerialPort on the pty slave, and
 * DeviceSide plays the product on the master: it takes a request and answers scripted bytes. Case
 * tables check that short frames (4 bytes) and long frames (code, length, data, checksum) go out
 * byte-exact. They also check how sendCommand, waitRead, readReplyUnchecked and readFixedReply
 * report good, corrupt, wrong-code, short and silent replies, by the JException text. Each case
 * calls device.respond before sending and device.finish after, so one script's thread is joined
 * before the next starts. Further tests cover idle versus fixed deadlines, leftover bytes, sleeps
 * through the wait hook, and port failures.
 */
#include "link/device_link.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/device_side.h"
#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "link/serial_port.h"
#include "platform/clock.h"
#include "platform/event_wait.h"
#include "sim/pty_pair.h"

using namespace linktest;

namespace {

// The text of the JException f throws, or a marker when it throws none.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const JException& e) {
        return e.GetText();
    }
    return "(no error)";
}

class DeviceLinkTest : public ::testing::Test {
protected:
    // The port reads at 9600 with immediate read time-outs, so any waiting seen in these tests
    // comes from DeviceLink's own deadlines.
    void SetUp() override {
        port.OpenPath(pty.slavePath(), 9600);
        port.SetReadTimeoutsImmediate();
        port.SetWriteTimeoutsBlocking();
        link.SetPort(&port);
    }

    // Goes out as 0x91, 0x02, 0x34, 0x12 and a checksum: five bytes, which is kRequestSize.
    // DeviceSide answers only once all five are in.
    void sendRequest() { link.sendMessage(0x91, kRequest, 2); }

    static constexpr std::uint8_t kRequest[2] = {0x34, 0x12};
    static constexpr std::size_t kRequestSize = 5;

    sim::PtyPair pty;
    CSerialPort port;
    DeviceLink link;
    // Declared after pty so it is built from an open master fd. Members are destroyed in reverse
    // order, so its thread is joined before the pty closes.
    DeviceSide device{pty.masterFd()};
    // Sized for the largest frame, because the read methods copy the whole frame, header and
    // checksum included, into it.
    std::uint8_t buffer[DeviceLink::kMaxFrameSize]{};
};

// A timeout of 0 makes sendCommand return 0 without reading. The short checksum is ~low ^ high ^
// cmd: for 0x26, 0x12, 0x34 that is 0xCB ^ 0x12 ^ 0x26 = 0xFF.
TEST_F(DeviceLinkTest, ShortFramesGoOutByteExact) {
    struct Case {
        std::function<std::uint16_t()> send;
        Bytes wire;
    } cases[] = {
        {[&] { return link.sendCommand(0x26, std::uint16_t{0x1234}, 0); }, {0x26, 0x12, 0x34, 0xFF}},
        {[&] { return link.sendCommand(0x26, std::uint16_t{0}, 0); }, {0x26, 0x00, 0x00, 0xD9}},
        {[&] { return link.sendCommand(0x7D, std::uint8_t{0xAB}, std::uint8_t{0xCD}, 0); },
         shortFrame(0x7D, 0xAB, 0xCD)},
    };
    for (const auto& c : cases) {
        // The device takes the 4-byte frame and answers nothing. finish returns the bytes it took.
        device.respond(4, {});
        EXPECT_EQ(c.send(), 0);
        EXPECT_EQ(device.finish(), c.wire);
    }
}

// The long checksum is 0xFF xor every byte before it. For 0x91, 0x02, 0x34, 0x12 that gives 0x4A,
// and for 0x8E, 0x00 it gives 0x71. The 255-byte case fills the one-byte length field.
TEST_F(DeviceLinkTest, LongFramesGoOutByteExact) {
    Bytes big(255);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    struct Case {
        std::uint8_t cmd;
        Bytes data;
        Bytes wire;
    } cases[] = {
        {0x91, {0x34, 0x12}, {0x91, 0x02, 0x34, 0x12, 0x4A}},
        {0x8E, {}, {0x8E, 0x00, 0x71}},
        {0x90, big, longFrame(0x90, big)},
    };
    for (const auto& c : cases) {
        device.respond(c.wire.size(), {});
        link.sendMessage(c.cmd, c.data.data(), static_cast<std::uint8_t>(c.data.size()));
        EXPECT_EQ(device.finish(), c.wire);
    }
}

// A reply that is wrong in both checksum and code reports the checksum. A reply one byte short
// waits out the 150 ms and reports a time-out.
TEST_F(DeviceLinkTest, ShortReplies) {
    struct Case {
        const char* name;
        Bytes reply;
        std::string error;  // empty: the reply is good and carries 0x1234
    } cases[] = {
        {"good", {0x26, 0x12, 0x34, 0xFF}, ""},
        {"bad checksum", {0x26, 0x12, 0x34, 0x00}, "Checksum error!"},
        {"checksum is tested before the code", {0x27, 0x12, 0x34, 0x00}, "Checksum error!"},
        {"wrong code", shortFrame(0x27, 0x12, 0x34), "Invalid response from device"},
        {"three bytes", {0x26, 0x12, 0x34}, "Serial port timeout"},
        {"silence", {}, "Serial port timeout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.respond(4, c.reply);
        std::uint16_t value = 0;
        EXPECT_EQ(errorOf([&] { value = link.sendCommand(0x26, std::uint16_t{1}, 150); }),
                  c.error.empty() ? "(no error)" : c.error);
        if (c.error.empty()) {
            EXPECT_EQ(value, 0x1234);
        }
        device.finish();
    }
}

TEST_F(DeviceLinkTest, WaitReadReplies) {
    // Flipping byte 4, the checksum of a frame with two data bytes, breaks only the checksum.
    Bytes bad = longFrame(0x91, {0xAA, 0xBB});
    bad[4] ^= 0x01;
    struct Case {
        const char* name;
        Bytes reply;
        std::string error;  // empty: the reply is good
    } cases[] = {
        {"good", longFrame(0x91, {0xAA, 0xBB}), ""},
        {"no data bytes", longFrame(0x91, {}), ""},
        {"silence", {}, "Timeout in waitRead!"},
        {"one byte", {0x91}, "Timeout in waitRead!"},
        // The rest never comes: the code alone decides, as soon as two bytes are in.
        {"wrong code", {0x11, 0x05}, "Command mismatch waitRead!"},
        {"frame cut short", {0x91, 0x03, 0x01}, "Timeout in waitRead! (2)"},
        {"bad checksum", bad, "Checksum error in waitRead!"},
        {"checksum over the data only", {0x91, 0x02, 0xAA, 0xBB, 0xFF ^ 0xAA ^ 0xBB}, "Checksum error in waitRead!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.respond(kRequestSize, c.reply);
        sendRequest();
        // The 0xEE sentinel shows if waitRead never wrote n. On success n is the data length,
        // which is the reply size minus 3.
        std::uint8_t n = 0xEE;
        EXPECT_EQ(errorOf([&] { n = link.waitRead(150, 0x91, buffer); }), c.error.empty() ? "(no error)" : c.error);
        if (c.error.empty()) {
            EXPECT_EQ(n, c.reply.size() - 3);
            EXPECT_EQ(Bytes(buffer, buffer + c.reply.size()), c.reply);
        }
        device.finish();
    }
}

// In these cases the result is the second and third bytes read as high and low: 0x02 and 0xAA give
// 0x02AA. A stray byte after the frame, like a frame cut short, ends as "Serial port timeout".
TEST_F(DeviceLinkTest, UncheckedReplies) {
    struct Case {
        const char* name;
        Bytes reply;
        std::string error;
        std::uint16_t result;
    } cases[] = {
        {"checksum is not tested", {0x11, 0x02, 0xAA, 0xBB, 0x00}, "", 0x02AA},
        {"wrong code", longFrame(0x12, {0xAA}), "Invalid response from device", 0},
        {"bytes beyond the frame", longFrame(0x11, {0xAA, 0xBB}) + Bytes{0x00}, "Serial port timeout", 0},
        {"silence", {}, "Serial port timeout", 0},
        {"one byte", {0x11}, "Serial port timeout", 0},
        {"frame cut short", {0x11, 0x03, 0xAA}, "Serial port timeout", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.respond(kRequestSize, c.reply);
        sendRequest();
        std::uint16_t result = 0;
        EXPECT_EQ(errorOf([&] { result = link.readReplyUnchecked(150, 0x11, buffer); }),
                  c.error.empty() ? "(no error)" : c.error);
        if (c.error.empty()) {
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(Bytes(buffer, buffer + c.reply.size()), c.reply);
        }
        device.finish();
    }
}

// readFixedReply expects exactly 7 bytes, with code 0x0D. For the good frame 0D 04 01 02 03 04 cs,
// the result 0x0401 comes from the length byte 4 and the first data byte 1.
TEST_F(DeviceLinkTest, FixedReplies) {
    const Bytes good = longFrame(0x0D, {1, 2, 3, 4});
    Bytes bad = good;
    // Byte 6 is the checksum, so only the checksum is wrong.
    bad[6] ^= 0x01;
    Bytes badAndWrongCode = bad;
    badAndWrongCode[0] = 0x0E;
    struct Case {
        const char* name;
        Bytes reply;
        std::string error;
        std::uint16_t result;
    } cases[] = {
        {"good", good, "", 0x0401},
        {"checksum byte 0 is accepted untested", {0x0D, 4, 9, 9, 9, 9, 0x00}, "", 0x0409},
        {"bad checksum", bad, "Checksum error in waitRead!", 0},
        {"checksum is tested before the code", badAndWrongCode, "Checksum error in waitRead!", 0},
        {"wrong code", longFrame(0x0E, {1, 2, 3, 4}), "Invalid response from device", 0},
        {"bytes beyond the frame", good + Bytes{0x55}, "Serial port timeout", 0},
        {"frame cut short", Bytes(good.begin(), good.end() - 1), "Serial port timeout", 0},
        // Its checksum byte would lie beyond what was read.
        {"length beyond the count", {0x0D, 9, 1, 2, 3, 4, 0x00}, "Checksum error in waitRead!", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.respond(kRequestSize, c.reply);
        sendRequest();
        std::uint16_t result = 0;
        EXPECT_EQ(errorOf([&] { result = link.readFixedReply(150, 0x0D, 7, buffer); }),
                  c.error.empty() ? "(no error)" : c.error);
        if (c.error.empty()) {
            EXPECT_EQ(result, c.result);
        }
        device.finish();
    }
}

// A reply trickling in with 30 ms gaps: the idle time-out of 100 ms never
// runs out, the fixed deadline of 100 ms does.
TEST_F(DeviceLinkTest, TricklingReplyCompletesOnlyUnderAnIdleDeadline) {
    // Seven bytes 30 ms apart take about 180 ms. The two idle-timed reads restart their 100 ms on
    // each byte and finish. waitRead's fixed 100 ms runs out after the header but before the end,
    // hence the "(2)" text.
    const Bytes reply = longFrame(0x0D, {1, 2, 3, 4});

    device.respond(kRequestSize, reply, 30);
    sendRequest();
    EXPECT_EQ(link.readFixedReply(100, 0x0D, 7, buffer), 0x0401);
    device.finish();

    device.respond(kRequestSize, reply, 30);
    sendRequest();
    EXPECT_EQ(link.readReplyUnchecked(100, 0x0D, buffer), 0x0401);
    EXPECT_EQ(Bytes(buffer, buffer + reply.size()), reply);
    device.finish();

    device.respond(kRequestSize, reply, 30);
    sendRequest();
    EXPECT_EQ(errorOf([&] { link.waitRead(100, 0x0D, buffer); }), "Timeout in waitRead! (2)");
    device.finish();
}

// The three 0xEE bytes stay queued after the reply, as waitForBytes shows. The next sendCommand
// must clear them, or its 0x27 reply would be read out of line.
TEST_F(DeviceLinkTest, BytesAfterAReplyWaitForTheNextSendToPurgeThem) {
    device.respond(4, shortFrame(0x26, 0, 1) + Bytes{0xEE, 0xEE, 0xEE});
    EXPECT_EQ(link.sendCommand(0x26, std::uint16_t{1}, 500), 1);
    device.finish();
    ASSERT_TRUE(link.waitForBytes(3, platform::nowMs() + 2000));

    device.respond(4, shortFrame(0x27, 0, 2));
    EXPECT_EQ(link.sendCommand(0x27, std::uint16_t{2}, 500), 2);
    device.finish();
}

// With timeout 0 the reply stays queued until readShortReply later reads it, yielding 7.
TEST_F(DeviceLinkTest, NoTimeoutMeansTheReplyIsLeftQueued) {
    device.respond(4, shortFrame(0x50, 0, 7));
    EXPECT_EQ(link.sendCommand(0x50, std::uint16_t{7}, 0), 0);
    device.finish();
    ASSERT_TRUE(link.waitForBytes(4, platform::nowMs() + 2000));
    EXPECT_EQ(link.readShortReply(100, 0x50), 7);
}

// A silent wait is one sleep until its deadline, through the front end's
// hook: nothing wakes on a schedule, and a window can handle its events in it.
TEST_F(DeviceLinkTest, ASilentWaitSleepsOnceThroughTheWaitHook) {
    // The hook records each sleep's fd and end time in microseconds. The expectation is one sleep
    // ending a millisecond past the deadline: a deadline of 5000 ms gives 5001000 us.
    std::vector<std::pair<int, std::uint64_t>> sleeps;
    platform::setWaitHook([&](int fd, std::uint64_t untilUs) {
        sleeps.emplace_back(fd, untilUs);
        return platform::pollUntil(fd, untilUs);
    });
    const std::uint64_t deadline = platform::nowMs() + 50;
    EXPECT_FALSE(link.waitForBytes(1, deadline));
    platform::setWaitHook({});
    ASSERT_FALSE(sleeps.empty());
    EXPECT_GE(sleeps[0].first, 0);
    EXPECT_EQ(sleeps[0].second, (deadline + 1) * 1000);
    EXPECT_LE(sleeps.size(), 2u);  // a signal may cut one short
}

// A reply that trickles in, slower than the line: the driver wakes the wait
// for the header's last byte and for the frame's, never for the bytes between.
TEST_F(DeviceLinkTest, ATricklingReplyWakesTheWaitForItsHeaderAndItsEnd) {
    // Counts only the wakes that found bytes to read.
    int wakes = 0;
    platform::setWaitHook([&](int fd, std::uint64_t untilUs) {
        const platform::WaitResult result = platform::pollUntil(fd, untilUs);
        if (result == platform::WaitResult::Readable) ++wakes;
        return result;
    });
    // 23 bytes sent 2 ms apart. Two wakes are expected: one when the 2-byte header is complete and
    // one when the 23rd byte arrives.
    const Bytes reply = longFrame(0x91, Bytes(20, 0x5A));
    device.respond(kRequestSize, reply, 2);
    sendRequest();
    const std::uint8_t length = link.waitRead(2000, 0x91, buffer);
    platform::setWaitHook({});
    EXPECT_EQ(length, 20);
    EXPECT_EQ(Bytes(buffer, buffer + reply.size()), reply);
    EXPECT_EQ(wakes, 2);
}

// With no port set, sendCommand throws CSerialException. On a port that was never opened,
// sendMessage throws it with EBADF.
TEST(DeviceLinkPort, PortFailuresPassThroughUnchanged) {
    DeviceLink link;
    EXPECT_THROW(link.sendCommand(0x26, std::uint16_t{0}, 0), CSerialException);

    CSerialPort closed;
    link.SetPort(&closed);
    try {
        link.sendMessage(0x91, nullptr, 0);
        FAIL() << "a closed port must fail";
    } catch (const CSerialException& e) {
        EXPECT_EQ(e.GetError(), static_cast<std::uint32_t>(EBADF));
    }
}

// The product end vanishing mid-wait (adapter unplugged, virtual product
// gone) is a port failure, not a time-out waited out on a dead line.
TEST(DeviceLinkPort, HangUpDuringAWaitIsAPortFailure) {
    // The pty is held by unique_ptr so the device thread can close it right after taking the
    // 4-byte request. The 10 s wait must end in a CSerialException with EIO; a JException here
    // would mean it was handled as a time-out.
    auto pty = std::make_unique<sim::PtyPair>();
    CSerialPort port;
    port.OpenPath(pty->slavePath(), 9600);
    DeviceLink link(&port);
    std::thread device([&] {
        takeBytes(pty->masterFd(), 4);
        pty.reset();
    });
    try {
        link.sendCommand(0x26, std::uint16_t{0}, 10000);
        ADD_FAILURE() << "no failure";
    } catch (const CSerialException& e) {
        EXPECT_EQ(e.GetError(), static_cast<std::uint32_t>(EIO));
    } catch (const JException& e) {
        ADD_FAILURE() << e.GetText();
    }
    device.join();
}

}  // namespace
