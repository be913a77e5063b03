/*
 * Runs a simulated product behind the master side of a pty on a thread of its own. Loop reads what
 * the program writes, lets FrameParser cut it into frames, and passes each to the product in
 * dispatch. The reply goes onto a queue of Outgoing chunks, which serviceOutput writes back at the
 * line's baud rate. Faults from the options act on frames by number: they change, delay or silence
 * a reply, or hang up the device. The public methods run on the caller's thread and share options_
 * and stats_ with the loop only under mutex_. start() builds the Loop and its thread; stop() wakes
 * it through the wake_ eventfd and joins it.
 */
#include "sim/virtual_device.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <deque>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "sim/frame_parser.h"
#include "sim/line_monitor.h"

namespace sim {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

namespace {

// Filler bytes: the Junk fault puts these before the frame and the Extra fault puts them after the
// last chunk.
constexpr std::uint8_t kJunkByte = 0xA5;
constexpr std::uint8_t kExtraByte = 0xEE;

// An answer chunk on its way out.
struct Outgoing {
    Bytes bytes;
    // The count of bytes written so far; the chunk leaves the queue only once this equals
    // bytes.size().
    std::size_t sent = 0;
    // The wait before the chunk's first byte. It holds the chunk's delayMs and, for a reply's
    // first chunk under pacedRequests, the time the request still needed to cross the line.
    microseconds delay{0};
    microseconds gap{0};  // trickle: between bytes
    // The moment dispatch queued the chunk; the chunk cannot start before this or before the
    // previous chunk's last byte.
    Clock::time_point queued;
    std::optional<Clock::time_point> start;  // set when it becomes the head of the queue
};

// Changes the answer as the faults say: the frame itself first, then what
// goes around it, whatever order the faults were given in.
void applyFaults(Reply& reply, const std::vector<Fault>& faults) {
    // Every fault works on the first chunk that has bytes. When all chunks are empty, the reply is
    // left exactly as it is, including its Delay and Extra faults.
    auto first = std::find_if(reply.begin(), reply.end(), [](const ReplyChunk& c) { return !c.bytes.empty(); });
    if (first == reply.end()) return;
    Bytes& head = first->bytes;
    const std::size_t len = first->frameSize ? first->frameSize : frameLength(head);
    auto has = [&](FaultKind k) { return std::any_of(faults.begin(), faults.end(), [k](const Fault& f) { return f.kind == k; }); };
    // WrongCode flips the low bit of the first byte and then calls the checksum helper over len
    // bytes. BadChecksum runs after it, so with both faults the checksum still ends up broken.
    if (has(FaultKind::WrongCode)) {
        head[0] ^= 0x01;
        fixChecksum(head, len);
    }
    // The byte flipped is the frame's last byte when len fits in the chunk, and otherwise the
    // chunk's last byte; for example, len 6 in a 9-byte chunk flips index 5.
    if (has(FaultKind::BadChecksum)) head[(len != 0 && len <= head.size()) ? len - 1 : head.size() - 1] ^= 0xFF;
    // Junk is inserted only after the code and checksum changes, so head[0] and len - 1 above
    // still point into the frame. Extra goes onto the last chunk, and Delay adds milliseconds to
    // the first chunk, even when that chunk has no bytes.
    for (const Fault& f : faults) {
        if (f.kind == FaultKind::Junk) head.insert(head.begin(), f.amount, kJunkByte);
        if (f.kind == FaultKind::Extra) reply.back().bytes.insert(reply.back().bytes.end(), f.amount, kExtraByte);
        if (f.kind == FaultKind::Delay) reply.front().delayMs += f.amount;
    }
}

}  // namespace

// The device thread: everything here runs on it alone.
class VirtualDevice::Loop {
public:
    // The stall time is copied once, under the lock, when the Loop is built; a later change to
    // options_.stall reaches the parser only through a new start().
    explicit Loop(VirtualDevice& d)
        : dev_(d), master_(d.pty_.masterFd()), monitor_(master_, d.pty_.slavePath()) {
        std::lock_guard lock(d.mutex_);
        parser_.setStall(d.options_.stall);
    }

    void run() {
        // A UART sends each byte on time; the timer slack a thread gets by
        // default (50 us, more under a hypervisor) on every paced byte would
        // be charged to the program at the other end.
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        while (!fatal_) {
            // POLLOUT is asked for only while blocked_ is set; a pty with room would otherwise
            // wake ppoll on every pass.
            std::array<pollfd, 3> fds{{{dev_.wake_, POLLIN, 0},
                                       {master_, static_cast<short>(POLLIN | (blocked_ ? POLLOUT : 0)), 0},
                                       {monitor_.notifyFd(), POLLIN, 0}}};
            // The monitor's notify fd is polled only when it exists; without it, only the wake fd
            // and the master are watched.
            nfds_t n = monitor_.notifyFd() >= 0 ? 3 : 2;
            std::optional<Clock::time_point> due = nextDeadline();
            timespec ts{};
            timespec* timeout = nullptr;
            // The timeout runs until the nearest deadline, and is zero if that deadline has
            // passed. For example, 1,250,000 us left gives tv_sec 1 and tv_nsec 250,000,000; with
            // no deadline, ppoll waits until an fd is ready.
            if (due) {
                auto left = std::max(microseconds(0), std::chrono::duration_cast<microseconds>(*due - Clock::now()));
                ts.tv_sec = static_cast<time_t>(left.count() / 1000000);
                ts.tv_nsec = static_cast<long>(left.count() % 1000000) * 1000;
                timeout = &ts;
            }
            // EINTR counts as an ordinary wake-up, while any other ppoll error ends the thread.
            // serviceInput then runs on every wake-up, timeouts included, so stalled partial
            // frames still expire.
            if (ppoll(fds.data(), n, timeout, nullptr) < 0 && errno != EINTR) break;
            // A readable wake fd means stop() was called; the count is never read back because the
            // thread is about to end.
            if (fds[0].revents & POLLIN) break;
            if (fds[1].revents & POLLOUT) blocked_ = false;
            serviceInput();
            if (fatal_) break;
            serviceOutput();
        }
        // The hang-up is made visible only after the loop has ended; notify_all releases
        // waitForHangUp.
        std::lock_guard lock(dev_.mutex_);
        if (hungUp_) {
            dev_.stats_.hungUp = true;
            dev_.changed_.notify_all();
        }
    }

private:
    // Picks the earlier of the parser's stall deadline and the next byte's due time. While
    // blocked_ is set there is no byte deadline, because POLLOUT will wake the loop instead.
    std::optional<Clock::time_point> nextDeadline() {
        std::optional<Clock::time_point> due = parser_.stallDeadline();
        if (!out_.empty() && !blocked_) {
            Clock::time_point t = nextByteDue();
            if (!due || t < *due) due = t;
        }
        return due;
    }

    // Ten bits go over the line per byte, so at 9600 baud this is 10,000,000 / 9600 = 1041 us. It
    // is zero when pacing is off or the baud rate is unknown (0). It takes mutex_, so it must
    // never be called while mutex_ is held.
    microseconds byteTime() const {
        {
            std::lock_guard lock(dev_.mutex_);
            if (!dev_.options_.pacing) return microseconds(0);
        }
        std::uint32_t baud = monitor_.currentBaud();
        return baud ? microseconds(10'000'000 / baud) : microseconds(0);
    }

    // The start is fixed the first time it is asked for, as the later of queue time and lastSent_,
    // plus the delay. For example, a chunk queued at 0 ms, with the previous chunk done at 5 ms
    // and a 20 ms delay, starts at 25 ms.
    Clock::time_point chunkStart() {
        Outgoing& o = out_.front();
        if (!o.start) o.start = std::max(o.queued, lastSent_) + o.delay;
        return *o.start;
    }

    // When the next byte of the head chunk may go out (its start if it has none left).
    Clock::time_point nextByteDue() {
        const Outgoing& o = out_.front();
        Clock::time_point start = chunkStart();
        // A chunk with no bytes left, including a chunk that only carries a delay, is due at its
        // start; serviceOutput then removes it, which sets lastSent_ and holds back the chunks
        // after it.
        if (o.sent == o.bytes.size()) return start;
        auto i = static_cast<long>(o.sent);
        // Byte i is due only once its own transmission time has passed, hence the (i + 1). At 9600
        // baud with no gap, byte 2 is due at start + 3123 us, and with a 5 ms trickle gap at start
        // + 10 ms + 3123 us. byteTime is read again on every call, so a baud change also moves the
        // due times of the rest of a chunk.
        return start + o.gap * i + byteTime() * (i + 1);
    }

    // Reads until the master returns EAGAIN. It then repeats while bytes or line events keep
    // arriving, so each batch is parsed with the line state sampled right after it.
    void serviceInput() {
        std::array<std::uint8_t, 512> buf;
        for (;;) {
            Bytes batch;
            for (;;) {
                ssize_t got = ::read(master_, buf.data(), buf.size());
                if (got > 0) {
                    batch.insert(batch.end(), buf.begin(), buf.begin() + got);
                    continue;
                }
                if (got < 0 && errno == EINTR) continue;
                if (got < 0 && errno != EAGAIN) fatal_ = true;  // EIO: nobody holds the slave (cannot happen while the keeper does)
                break;
            }
            LineMonitor::Sample sample = monitor_.afterRead();
            // The program closed its port (or died with it open): nobody uses
            // the line now, so nobody holds it exclusively either.
            if (sample.closedLast) dev_.pty_.releaseExclusive();
            auto now = Clock::now();
            if (!batch.empty()) {
                // The request crosses the line one byte time per byte, starting from the end of
                // what came before or from now, whichever is later. For example, 4 bytes at 9600
                // baud on an idle line are done at now + 4164 us.
                inboundDone_ = std::max(inboundDone_, now) + byteTime() * static_cast<long>(batch.size());
                std::lock_guard lock(dev_.mutex_);
                // A zero time point means nothing has arrived yet, so only the very first byte is
                // stamped.
                if (dev_.stats_.firstByteCame == Clock::time_point{}) dev_.stats_.firstByteCame = now;
                // answered_ means every queued answer had gone out at lastSent_. The first request
                // bytes after that close one turnaround, and the flag is cleared so each answer is
                // counted once.
                if (answered_) {
                    dev_.stats_.programTurnaround += std::chrono::duration_cast<microseconds>(now - lastSent_);
                    ++dev_.stats_.turnarounds;
                    answered_ = false;
                }
            }
            if (!batch.empty())
                for (auto& parsed : parser_.feed(batch, now, sample.line)) {
                    dispatch(parsed.frame, parsed.line, now);
                    if (fatal_) return;
                }
            if (fatal_ || (batch.empty() && !sample.anyEvent)) break;
        }
        // Partial frames that have waited past the stall time are dropped here, and their byte
        // count goes into the stats.
        std::size_t dropped = parser_.expire(Clock::now());
        if (dropped) {
            std::lock_guard lock(dev_.mutex_);
            dev_.stats_.bytesDropped += dropped;
        }
    }

    // A frame is treated as heard unless the baud rate is known and the product does not listen at
    // it. Ignored frames do not take a number, so fault numbers count only the frames the product
    // hears.
    void dispatch(const Frame& frame, const LineState& line, Clock::time_point now) {
        // A frame the product cannot hear at this rate is garbage to it.
        const bool heard = !line.baudCertain || dev_.product_->listensAt(line.baud);
        std::uint64_t number;
        std::vector<Fault> faults;
        {
            std::lock_guard lock(dev_.mutex_);
            if (!heard) {
                ++dev_.stats_.framesIgnored;
                return;
            }
            // Frame numbers start at 1. The faults that cover this number are copied under the
            // lock, so the product is then called without mutex_ held and does not hold up stats()
            // or the fault setters.
            number = ++dev_.stats_.framesHeard;
            dev_.stats_.bytesHeard += frame.raw.size();
            for (const Fault& f : dev_.options_.faults)
                if (f.covers(number)) faults.push_back(f);
        }
        Reply reply;
        try {
            reply = dev_.product_->onFrame(frame, line);
        } catch (...) {
            reply.clear();  // a faulty product model answers nothing rather than taking the harness down
        }
        bool silent = false;
        microseconds gap{0};
        // HangUp beats every other fault and ends the device at once, although the product has
        // already seen the frame. Silent drops the reply, and with several Trickle faults the
        // largest gap in ms is used.
        for (const Fault& f : faults) {
            if (f.kind == FaultKind::HangUp) {
                hangUp();
                return;
            }
            if (f.kind == FaultKind::Silent) silent = true;
            if (f.kind == FaultKind::Trickle) gap = std::max(gap, microseconds(f.amount * 1000LL));
        }
        if (silent) return;
        applyFaults(reply, faults);
        microseconds heardAfter{0};
        {
            std::lock_guard lock(dev_.mutex_);
            // Under pacedRequests only the first chunk waits for the request to finish crossing
            // the line. Later chunks already start after it, through lastSent_ in chunkStart.
            if (dev_.options_.pacedRequests)
                heardAfter = std::max(microseconds(0), std::chrono::duration_cast<microseconds>(inboundDone_ - now));
        }
        for (ReplyChunk& c : reply) {
            // A chunk with no bytes but with a delay is kept as a pause; a chunk with neither is
            // skipped.
            if (c.bytes.empty() && c.delayMs == 0) continue;
            out_.push_back({std::move(c.bytes), 0, microseconds(c.delayMs * 1000LL) + heardAfter, gap, now, std::nullopt});
            heardAfter = microseconds(0);
        }
    }

    // master_ becomes -1 once the pty has hung up, so nothing reads, writes or polls it again.
    // Queued answers are dropped, and fatal_ makes run() end and report the hang-up.
    void hangUp() {
        dev_.pty_.hangUp();
        master_ = -1;
        out_.clear();
        hungUp_ = true;
        fatal_ = true;
    }

    // Writes until the queue is empty, the pty is full, or the head's next byte is not yet due.
    void serviceOutput() {
        while (!out_.empty() && !blocked_) {
            Outgoing& o = out_.front();
            if (nextByteDue() > Clock::now()) return;
            std::size_t count = o.bytes.size() - o.sent;
            // When pacing or trickling is on, each byte is written alone so that it gets its own
            // due time; otherwise the whole rest of the chunk goes in one write.
            if (count > 0 && (o.gap.count() > 0 || byteTime().count() > 0)) count = 1;  // spaced out: one at a time
            if (count > 0) {
                // The due time is taken before the write so that the lateness of the final byte
                // can be measured against it.
                const Clock::time_point due = nextByteDue();
                const bool paced = byteTime().count() > 0;
                ssize_t w = ::write(master_, o.bytes.data() + o.sent, count);
                if (w < 0) {
                    if (errno == EINTR) continue;
                    if (errno == EAGAIN)
                        blocked_ = true;  // the program's input queue is full; wait for room
                    else
                        fatal_ = true;
                    return;
                }
                o.sent += static_cast<std::size_t>(w);
                std::lock_guard lock(dev_.mutex_);
                dev_.stats_.bytesSent += static_cast<std::uint64_t>(w);
                dev_.stats_.lastByteWent = Clock::now();
                if (o.sent == o.bytes.size() && paced)
                    dev_.stats_.lateLastBytes += std::chrono::duration_cast<microseconds>(dev_.stats_.lastByteWent - due);
            }
            // After a partial write the loop tries again at once, since an unpaced chunk is due at
            // its start.
            if (o.sent < o.bytes.size()) continue;
            // lastSent_ becomes the earliest start of the next chunk and the reference point for
            // the program's turnaround.
            lastSent_ = Clock::now();
            out_.pop_front();
            // answered_ is set only once the queue is empty, so a turnaround is measured from the
            // last chunk of an answer.
            answered_ = out_.empty();
        }
    }

    VirtualDevice& dev_;
    int master_;
    LineMonitor monitor_;
    FrameParser parser_;
    std::deque<Outgoing> out_;
    // Zero at first, so the first chunk starts at its queue time plus its delay.
    Clock::time_point lastSent_{};
    // When the line has carried the last byte the program wrote (pacedRequests).
    Clock::time_point inboundDone_{};
    bool answered_ = false;  // everything answered, at lastSent_
    // Set while the pty reports EAGAIN on write; ppoll's POLLOUT clears it.
    bool blocked_ = false;
    // Set on a read or write error or a hang-up; it ends run() after the current step.
    bool fatal_ = false;
    bool hungUp_ = false;
};

VirtualDevice::VirtualDevice(std::shared_ptr<Product> product, DeviceOptions options)
    : product_(std::move(product)), options_(std::move(options)) {
    if (!product_) throw std::invalid_argument("VirtualDevice needs a product");
}

VirtualDevice::~VirtualDevice() { stop(); }

// Does nothing while running, and also once hung up: stats_.hungUp is never cleared, so a hung-up
// device stays down.
void VirtualDevice::start() {
    if (thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        if (stats_.hungUp) return;
    }
    // A non-blocking eventfd; stop() writes to it to wake ppoll. Failure throws std::system_error.
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    try {
        // Made here, so the port is watched from the moment start() returns:
        // a program that opens and closes it at once is seen doing so.
        auto loop = std::make_unique<Loop>(*this);
        // The thread owns the Loop, and the Loop is destroyed with the thread's lambda when run()
        // returns.
        thread_ = std::thread([loop = std::move(loop)] { loop->run(); });
    } catch (...) {
        ::close(wake_);
        // If the Loop or the thread cannot be made, the eventfd is closed and the device stays
        // stopped before the exception goes on.
        wake_ = -1;
        throw;
    }
}

// Adding 1 to the eventfd wakes ppoll, and join waits for run() to finish. A later start() then
// builds a fresh Loop and eventfd.
void VirtualDevice::stop() {
    if (!thread_.joinable()) return;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t w = ::write(wake_, &one, sizeof one);
    thread_.join();
    ::close(wake_);
    wake_ = -1;
}

// byteTime reads this on every call, so the change also applies to answers that are half sent.
void VirtualDevice::setPacing(bool on) {
    std::lock_guard lock(mutex_);
    options_.pacing = on;
}

// dispatch copies the covering faults when each frame arrives, so a fault added now takes effect
// from the next frame heard.
void VirtualDevice::addFault(const Fault& fault) {
    std::lock_guard lock(mutex_);
    options_.faults.push_back(fault);
}

// Covers the frame numbers dispatch will give to the next count heard frames. For example, with
// framesHeard 7 and count 3 the range is 8..10; a count of 0 adds nothing.
void VirtualDevice::addFaultForNext(Fault fault, std::uint64_t count) {
    if (count == 0) return;
    std::lock_guard lock(mutex_);
    fault.first = stats_.framesHeard + 1;
    fault.last = stats_.framesHeard + count;
    options_.faults.push_back(fault);
}

// Replies already queued keep the faults applied to them.
void VirtualDevice::clearFaults() {
    std::lock_guard lock(mutex_);
    options_.faults.clear();
}

DeviceStats VirtualDevice::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

// The predicate is checked before waiting, so an earlier hang-up returns true at once; run() sends
// the notification.
bool VirtualDevice::waitForHangUp(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return stats_.hungUp; });
}

}  // namespace sim
