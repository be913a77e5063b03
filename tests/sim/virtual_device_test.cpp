/*
 * Runs VirtualDevice end to end: each test starts a device with a product behind it and talks to
 * it through a SlavePort opened on the device's port path at a chosen baud rate. The tests cover
 * frames split across writes and the log of what was sent and at which rate. They also cover
 * resynchronising after a stall, filtering and tracking the rate across reopens, and each fault
 * kind with its frame range. Pacing, hang-up, the exclusive flag and stopping with answers pending
 * come next. The last tests check ScriptedProduct's first-match rules and the registry's "test"
 * product.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <memory>
#include <thread>

#include "sim/product_registry.h"
#include "sim/scripted_product.h"
#include "sim/virtual_device.h"
#include "slave_port.h"

using namespace std::chrono_literals;
using sim::Bytes;
using sim::Fault;
using sim::ReplyChunk;
using sim::ScriptedProduct;
using simtest::SlavePort;

namespace {

// An upper bound only: SlavePort::read returns as soon as all the bytes it wants have come, so
// this costs time only when an answer is missing.
constexpr int kReply = 1000;  // ms a test waits for an answer that is due
// Absence can only be shown by waiting, so the window is short; an answer later than this would go
// unnoticed.
constexpr int kQuiet = 60;    // ms a test listens for an answer that must not come

// The product is held by shared_ptr and also given to the device, so a test can read its log while
// the device runs. 0x26 frames are echoed, 0x91 frames get a long 0x11 frame with the same data,
// and every other frame gets no answer. The device is started before the constructor returns.
struct Bench {
    std::shared_ptr<ScriptedProduct> product = std::make_shared<ScriptedProduct>();
    std::unique_ptr<sim::VirtualDevice> device;

    explicit Bench(sim::DeviceOptions options = {}) {
        product->on(ScriptedProduct::Match::anyWith(0x26), ScriptedProduct::echo);
        product->on(ScriptedProduct::Match::anyWith(0x91),
                    [](const sim::Frame& f, const sim::LineState&) {
                        return sim::Reply{ReplyChunk::longFrame(0x11, f.data)};
                    });
        device = std::make_unique<sim::VirtualDevice>(product, std::move(options));
        device->start();
    }
};

// Fault::parse throws on bad text, so a mistyped fault fails the test at once.
sim::DeviceOptions withFaults(std::initializer_list<const char*> faultTexts) {
    sim::DeviceOptions o;
    for (const char* s : faultTexts) o.faults.push_back(Fault::parse(s));
    return o;
}

// Counts this process's threads by listing /proc/self/task, where each thread has an entry and
// only "." and ".." start with a dot. Returns 0 if the directory cannot be opened.
std::size_t threadCount() {
    std::size_t n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ++n;
        closedir(d);
    }
    return n;
}

}  // namespace

TEST(VirtualDevice, AnswersFramesWrittenInPieces) {
    Bench b;
    SlavePort port(b.device->portPath(), B9600);
    Bytes req = sim::makeShortFrame(0x26, 0x1234);
    port.write({req[0]});
    port.write({req[1], req[2]});
    port.write({req[3]});
    // The 0x26 rule echoes, so the answer is the request itself.
    EXPECT_EQ(port.read(4, kReply), req);

    Bytes lng = sim::makeLongFrame(0x91, Bytes{0x34, 0x12});
    port.write(Bytes(lng.begin(), lng.begin() + 3));
    port.write(Bytes(lng.begin() + 3, lng.end()));
    EXPECT_EQ(port.read(5, kReply), sim::makeLongFrame(0x11, Bytes{0x34, 0x12}));
}

TEST(VirtualDevice, LogsExactlyWhatTheProgramSent) {
    Bench b;
    SlavePort port(b.device->portPath(), B9600);
    Bytes bad = sim::makeShortFrame(0x26, 5);
    // Flipping one bit of the checksum keeps the length but makes the frame bad.
    bad[3] ^= 1;
    port.write(bad);
    port.write(sim::makeLongFrame(0x90, Bytes{1, 2, 3}));
    port.write(sim::makeShortFrame(0x27, 0xBEEF));
    // Nothing comes back to wait on, so the test waits for the product to log three frames.
    ASSERT_TRUE(b.product->waitForFrames(3, 1s));
    EXPECT_TRUE(port.read(1, kQuiet).empty()) << "no rule for 0x90/0x27, and a bad frame gets no answer";

    auto log = b.product->received();
    ASSERT_EQ(log.size(), 3u);
    // raw keeps the bytes exactly as sent, bad checksum included.
    EXPECT_EQ(log[0].frame.raw, bad);
    EXPECT_FALSE(log[0].frame.checksumOk);
    EXPECT_TRUE(log[1].frame.isLong);
    EXPECT_EQ(log[1].frame.code, 0x90);
    EXPECT_EQ(log[1].frame.data, (Bytes{1, 2, 3}));
    EXPECT_EQ(log[2].frame.value, 0xBEEF);
    EXPECT_TRUE(log[2].frame.checksumOk);
    for (const auto& r : log) {
        EXPECT_EQ(r.line.baud, 9600u);
        EXPECT_TRUE(r.line.baudCertain);
    }
}

TEST(VirtualDevice, ResynchronisesAfterAStalledPartialFrame) {
    sim::DeviceOptions options;
    options.stall = 30ms;
    Bench b(options);
    SlavePort port(b.device->portPath(), B9600);
    // Two bytes of a four-byte short frame; the 100ms sleep is well past the 30ms stall time-out.
    port.write({0x26, 0x12});  // half a frame, then the line goes quiet
    std::this_thread::sleep_for(100ms);
    Bytes req = sim::makeShortFrame(0x26, 0x0042);
    port.write(req);
    EXPECT_EQ(port.read(4, kReply), req);
    auto log = b.product->received();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].frame.raw, req);
    // Only the two stalled bytes are dropped; the whole frame after them is logged and echoed.
    EXPECT_EQ(b.device->stats().bytesDropped, 2u);
}

TEST(VirtualDevice, IgnoresFramesAtARateTheProductDoesNotHear) {
    Bench b;
    b.product->setBaudRates({9600});
    {
        // This block closes the 115200 port before the 9600 one is opened.
        SlavePort fast(b.device->portPath(), B115200);
        fast.write(sim::makeShortFrame(0x26, 1));
        EXPECT_TRUE(fast.read(1, kQuiet).empty());
    }
    SlavePort slow(b.device->portPath(), B9600);
    slow.write(sim::makeShortFrame(0x26, 2));
    EXPECT_EQ(slow.read(4, kReply), sim::makeShortFrame(0x26, 2));
    auto log = b.product->received();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].frame.value, 2);
    // The 115200 frame was counted as ignored, and was neither logged nor answered.
    EXPECT_EQ(b.device->stats().framesIgnored, 1u);
}

// The program may reopen its port at another rate right after writing (the
// bootloader's reset request). The device must never claim a frame went out
// at a rate it did not; a program that waits for its answer gets the true rate.
TEST(VirtualDevice, TracksTheRateAcrossReopens) {
    Bench b;
    for (int i = 0; i < 20; ++i) {
        {
            SlavePort p(b.device->portPath(), B9600);
            // Each value is the baud rate divided by 100 (96 or 1152), so every logged frame can
            // be checked against the rate the device recorded.
            p.write(sim::makeShortFrame(0x26, 9600 / 100));
            // Waiting for the answer keeps the port open until the device has handled the frame at
            // this rate.
            ASSERT_EQ(p.read(4, kReply).size(), 4u);
        }
        {
            SlavePort p(b.device->portPath(), B115200);
            p.write(sim::makeShortFrame(0x26, 115200 / 100));
            ASSERT_EQ(p.read(4, kReply).size(), 4u);
        }
    }
    for (const auto& r : b.product->received()) {
        EXPECT_TRUE(r.line.baudCertain);
        EXPECT_EQ(r.line.baud, r.frame.value * 100u);
    }

    b.product->clearLog();
    for (int i = 0; i < 20; ++i) {
        {
            // The 0x27 frame has no rule. The port closes straight after the write, so the device
            // may see the frame only after the rate has changed.
            SlavePort p(b.device->portPath(), B9600);  // write and go, like the reset request
            p.write(sim::makeShortFrame(0x27, 9600 / 100));
        }
        SlavePort p(b.device->portPath(), B115200);
        p.write(sim::makeShortFrame(0x26, 115200 / 100));
        ASSERT_EQ(p.read(4, kReply).size(), 4u);
    }
    // 20 rounds of two frames each.
    ASSERT_TRUE(b.product->waitForFrames(40, 1s));
    for (const auto& r : b.product->received()) {
        // Such a frame may be reported as uncertain, but a rate reported as certain must be the
        // true one.
        if (r.line.baudCertain) {
            EXPECT_EQ(r.line.baud, r.frame.value * 100u) << "code " << int(r.frame.code);
        }
    }
}

TEST(VirtualDevice, InjectsEachFaultIntoTheAnswer) {
    // The 0x26 rule echoes, so the request doubles as the fault-free answer. Each expected answer
    // shows one fault. wrong-code flips the code's lowest bit (0x26 to 0x27, 0x11 to 0x10).
    // bad-checksum inverts the checksum byte. extra:3 appends three 0xEE, and junk:2 puts two 0xA5
    // first.
    const Bytes answer = sim::makeShortFrame(0x26, 0x1234);
    Bytes wrongCode = sim::makeShortFrame(0x27, 0x1234);
    Bytes badSum = answer;
    badSum[3] ^= 0xFF;
    Bytes extra = answer;
    extra.insert(extra.end(), {0xEE, 0xEE, 0xEE});
    Bytes junk{0xA5, 0xA5};
    junk.insert(junk.end(), answer.begin(), answer.end());
    Bytes longWrong = sim::makeLongFrame(0x10, Bytes{7, 8});

    struct Case {
        const char* faultText;
        Bytes request;
        Bytes expected;
    } cases[] = {
        {"wrong-code", answer, wrongCode},
        {"bad-checksum", answer, badSum},
        {"extra:3", answer, extra},
        {"junk:2", answer, junk},
        {"wrong-code", sim::makeLongFrame(0x91, Bytes{7, 8}), longWrong},
        {"silent", answer, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faultText);
        Bench b(withFaults({c.faultText}));
        SlavePort port(b.device->portPath(), B9600);
        port.write(c.request);
        // A silent fault sends nothing, yet the frame is still delivered to the product and
        // logged.
        if (c.expected.empty()) {
            EXPECT_TRUE(port.read(1, kQuiet).empty());
            EXPECT_TRUE(b.product->waitForFrames(1, 1s)) << "a silent product still hears the frame";
        } else {
            EXPECT_EQ(port.read(c.expected.size(), kReply), c.expected);
            // Nothing may follow the expected bytes.
            EXPECT_TRUE(port.read(1, kQuiet).empty());
        }
    }
}

TEST(VirtualDevice, DelaysAndTricklesTheAnswer) {
    const Bytes req = sim::makeShortFrame(0x26, 0x0001);
    {
        Bench b(withFaults({"delay:300"}));
        SlavePort port(b.device->portPath(), B9600);
        port.write(req);
        // delay:300 holds the answer past the quiet window, after which it arrives whole within
        // 2000ms.
        EXPECT_TRUE(port.read(1, kQuiet).empty());
        EXPECT_EQ(port.read(4, 2000), req);
    }
    {
        Bench b(withFaults({"trickle:80"}));
        SlavePort port(b.device->portPath(), B9600);
        port.write(req);
        // trickle:80 sends one byte at a time with 80ms gaps, so the first read returns a single
        // byte and the other three follow later.
        Bytes got = port.readOnce(kReply);
        EXPECT_EQ(got.size(), 1u) << "one byte at a time";
        Bytes rest = port.read(3, 2000);
        got.insert(got.end(), rest.begin(), rest.end());
        EXPECT_EQ(got, req);
    }
}

TEST(VirtualDevice, PacesAtTheLineRate) {
    Bench b;
    b.device->setPacing(true);
    // At 300 baud a byte with start and stop bits is 10 bits, about 33 ms. Paced, the four-byte
    // answer takes over 130 ms, so the first read finds fewer than 4 bytes.
    SlavePort port(b.device->portPath(), B300);  // 33 ms a byte
    Bytes req = sim::makeShortFrame(0x26, 0xABCD);
    port.write(req);
    Bytes got = port.readOnce(kReply);
    EXPECT_LT(got.size(), 4u);
    Bytes rest = port.read(4 - got.size(), 2000);
    got.insert(got.end(), rest.begin(), rest.end());
    EXPECT_EQ(got, req);
}

TEST(VirtualDevice, FaultsApplyToTheFramesTheyName) {
    Bench b(withFaults({"silent@2"}));
    SlavePort port(b.device->portPath(), B9600);
    auto exchange = [&](std::uint16_t v) {
        port.write(sim::makeShortFrame(0x26, v));
        // Frames 2 and 7 must go unanswered, so they wait only kQuiet.
        return port.read(4, v == 2 || v == 7 ? kQuiet : kReply);
    };
    EXPECT_EQ(exchange(1).size(), 4u);
    EXPECT_TRUE(exchange(2).empty());
    EXPECT_EQ(exchange(3).size(), 4u);

    // The count runs from the next frame received, so 2 covers frames 4 and 5.
    b.device->addFaultForNext(Fault::parse("bad-checksum"), 2);  // frames 4 and 5
    for (std::uint16_t v : {4, 5}) {
        Bytes got = exchange(v);
        ASSERT_EQ(got.size(), 4u);
        EXPECT_FALSE(sim::decodeFrame(got).checksumOk);
    }
    // Frame 6 is past that range and gets a good checksum.
    EXPECT_TRUE(sim::decodeFrame(exchange(6)).checksumOk);

    // A fault with no range applies to every later frame until clearFaults removes it.
    b.device->addFault(Fault::parse("silent"));
    EXPECT_TRUE(exchange(7).empty());
    b.device->clearFaults();
    EXPECT_EQ(exchange(8).size(), 4u);
}

TEST(VirtualDevice, HangUpLeavesTheProgramWithADeadPort) {
    Bench b(withFaults({"hangup@2"}));
    SlavePort port(b.device->portPath(), B9600);
    port.write(sim::makeShortFrame(0x26, 1));
    ASSERT_EQ(port.read(4, kReply).size(), 4u);
    port.write(sim::makeShortFrame(0x26, 2));
    // Frame 2 gets a hang-up instead of an answer.
    ASSERT_TRUE(b.device->waitForHangUp(1s));
    EXPECT_TRUE(b.device->stats().hungUp);

    pollfd p{port.fd(), POLLIN, 0};
    // After the hang-up, poll reports POLLHUP and read gives 0, end of file.
    ASSERT_EQ(::poll(&p, 1, kReply), 1);
    EXPECT_TRUE(p.revents & POLLHUP);
    std::uint8_t byte;
    EXPECT_EQ(::read(port.fd(), &byte, 1), 0);
    // errno is reset so that the EIO checked next comes from this write.
    errno = 0;
    EXPECT_EQ(::write(port.fd(), &byte, 1), -1);
    EXPECT_EQ(errno, EIO);
    termios tio{};
    EXPECT_EQ(tcgetattr(port.fd(), &tio), -1);
    EXPECT_EQ(errno, EIO);
    int queued = 0;
    EXPECT_EQ(::ioctl(port.fd(), FIONREAD, &queued), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(tcflush(port.fd(), TCIFLUSH), -1);
    EXPECT_EQ(errno, EIO);
    // The port path is gone after a hang-up, so it cannot be opened again.
    EXPECT_EQ(::open(b.device->portPath().c_str(), O_RDWR | O_NOCTTY), -1);
    EXPECT_EQ(errno, ENOENT);
    b.device->stop();
}

// A program killed with its port open (Ctrl+C) never clears the exclusive
// flag it set; on a real port the last close drops it, and so must the
// device, whose keeper would otherwise leave the port busy until it stops.
TEST(VirtualDevice, PortClosedWhileExclusiveIsFreeAgain) {
    Bench b;
    // The watcher stays open across the other port's close, so the flag can still be read through
    // it.
    SlavePort watcher(b.device->portPath(), B9600);
    {
        SlavePort killed(b.device->portPath(), B9600);
        // The flag is set and never cleared, and the block then closes the port as a killed
        // program would.
        ASSERT_EQ(::ioctl(killed.fd(), TIOCEXCL), 0);
    }
    int exclusive = 1;
    // The flag is checked every 5ms for up to kReply, since the device may clear it some time
    // after the close.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReply);
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(5ms)) {
        ASSERT_EQ(::ioctl(watcher.fd(), TIOCGEXCL, &exclusive), 0);
        if (!exclusive) break;
    }
    EXPECT_EQ(exclusive, 0);
}

TEST(VirtualDevice, StopsCleanlyWithAnswersPending) {
    const std::size_t before = threadCount();
    {
        // delay:60000 keeps an answer pending for a minute, so stop must end the device without
        // waiting for it.
        Bench b(withFaults({"delay:60000"}));
        // A running device adds exactly one thread.
        EXPECT_EQ(threadCount(), before + 1);
        SlavePort port(b.device->portPath(), B9600);
        port.write(sim::makeShortFrame(0x26, 1));
        ASSERT_TRUE(b.product->waitForFrames(1, 1s));
        b.device->stop();
        EXPECT_FALSE(b.device->running());
        // After stop, the device's thread is gone.
        EXPECT_EQ(threadCount(), before);
        b.device->stop();  // twice is harmless
    }
    {
        Bench b;  // the destructor stops a running device
    }
    EXPECT_EQ(threadCount(), before);
}

TEST(ScriptedProduct, AnswersByTheFirstMatchingRule) {
    auto product = std::make_shared<ScriptedProduct>();
    using Match = ScriptedProduct::Match;
    // Rules are tried in the order added: value 1 matches the first rule, and value 2 falls
    // through to anyWith.
    product->on(Match::shortFrame(0x1B, 1), {ReplyChunk::shortFrame(0x1B, 0x0101)});
    product->on(Match::anyWith(0x1B), {ReplyChunk::shortFrame(0x1B, 0x0202)});
    // A long rule matches only this code with exactly these data bytes. Its reply is two chunks: a
    // long frame, then one raw byte.
    product->on(Match::longFrame(0x90, Bytes{0x10, 0x00, 7}),
                {ReplyChunk::longFrame(0x90, Bytes{0x10, 0x00}, 20), ReplyChunk::raw({0x55}, 5)});
    sim::VirtualDevice device(product);
    device.start();
    SlavePort port(device.portPath(), B9600);

    port.write(sim::makeShortFrame(0x1B, 1));
    EXPECT_EQ(port.read(4, kReply), sim::makeShortFrame(0x1B, 0x0101));
    port.write(sim::makeShortFrame(0x1B, 2));
    EXPECT_EQ(port.read(4, kReply), sim::makeShortFrame(0x1B, 0x0202));
    port.write(sim::makeLongFrame(0x90, Bytes{0x10, 0x00, 7}));
    Bytes expected = sim::makeLongFrame(0x90, Bytes{0x10, 0x00});
    expected.push_back(0x55);
    // The two chunks arrive one after the other.
    EXPECT_EQ(port.read(expected.size(), kReply), expected);
    port.write(sim::makeLongFrame(0x90, Bytes{0x10, 0x00, 8}));  // data differ: no rule
    EXPECT_TRUE(port.read(1, kQuiet).empty());
    // The unmatched frame is still logged, making four.
    EXPECT_EQ(product->received().size(), 4u);
}

TEST(ProductRegistry, MakesTheTestProductByName) {
    auto names = sim::productNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "test"), names.end());
    EXPECT_EQ(sim::makeProduct("no-such-product"), nullptr);

    // The registry's "test" product answers the long 0x90 frame with the same bytes, at 115200.
    sim::VirtualDevice device(sim::makeProduct("test"));
    device.start();
    SlavePort port(device.portPath(), B115200);
    Bytes lng = sim::makeLongFrame(0x90, Bytes{1, 2});
    port.write(lng);
    EXPECT_EQ(port.read(lng.size(), kReply), lng);
}
