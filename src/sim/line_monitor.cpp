/*
 * Reports the line state the program set on the pty: the output rate from the master's termios,
 * and, from inotify events on the slave path, whether that rate applies to the bytes just read.
 * afterRead drains the events since the last call, records whether the slave was last closed, and
 * marks the rate uncertain when a write, a close and an open appear in order across this batch and
 * the one before. Without inotify the rate is reported as certain.
 */
#include "sim/line_monitor.h"

#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace sim {
namespace {

// Maps a termios speed code to bits per second; a code not in the table gives 0, as does a failed
// tcgetattr in currentBaud.
std::uint32_t baudOf(speed_t s) {
    static constexpr std::pair<speed_t, std::uint32_t> kRates[] = {
        {B50, 50},         {B75, 75},         {B110, 110},       {B134, 134},       {B150, 150},
        {B200, 200},       {B300, 300},       {B600, 600},       {B1200, 1200},     {B1800, 1800},
        {B2400, 2400},     {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
        {B57600, 57600},   {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B500000, 500000},
        {B576000, 576000}, {B921600, 921600}, {B1000000, 1000000}, {B1152000, 1152000}, {B1500000, 1500000},
        {B2000000, 2000000}, {B2500000, 2500000}, {B3000000, 3000000}, {B3500000, 3500000}, {B4000000, 4000000},
    };
    for (auto [code, rate] : kRates)
        if (code == s) return rate;
    return 0;
}

// A write, then a close, then an open: the bytes may predate a rate change.
bool reopenedAfterWrite(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // Stages must come in order: a close or open before the first write is ignored, so open,
    // write, close alone stops at stage 2 and counts as certain.
    int stage = 0;
    auto step = [&](std::uint32_t mask) {
        if (mask & IN_Q_OVERFLOW) stage = 3;  // events lost: assume the worst
        if (stage == 0 && (mask & IN_MODIFY)) stage = 1;
        if (stage == 1 && (mask & IN_CLOSE)) stage = 2;
        if (stage == 2 && (mask & IN_OPEN)) stage = 3;
    };
    // The previous read's events come first, so a sequence split across two reads is still caught.
    for (auto m : a) step(m);
    for (auto m : b) step(m);
    return stage == 3;
}

}  // namespace

LineMonitor::LineMonitor(int masterFd, const std::string& slavePath) : master_(masterFd) {
    notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // If inotify cannot start or cannot watch the path, notify_ stays -1 and afterRead sees no
    // events.
    if (notify_ >= 0 && inotify_add_watch(notify_, slavePath.c_str(), IN_OPEN | IN_CLOSE | IN_MODIFY) < 0) {
        ::close(notify_);
        notify_ = -1;
    }
}

LineMonitor::~LineMonitor() {
    if (notify_ >= 0) ::close(notify_);
}

std::uint32_t LineMonitor::currentBaud() const {
    termios tio{};
    if (tcgetattr(master_, &tio) != 0) return 0;
    return baudOf(cfgetospeed(&tio));
}

LineMonitor::Sample LineMonitor::afterRead() {
    Sample s;
    s.line.baud = currentBaud();
    std::vector<std::uint32_t> current;
    if (notify_ >= 0) {
        // The buffer is aligned for inotify_event so the cast below reads whole headers; each
        // event takes sizeof(inotify_event) plus its name length.
        alignas(inotify_event) std::array<char, 4096> buf;
        for (;;) {
            ssize_t n = ::read(notify_, buf.data(), buf.size());
            // The descriptor is non-blocking, so the loop ends once the queue is empty instead of
            // waiting.
            if (n <= 0) break;
            for (ssize_t off = 0; off < n;) {
                auto* ev = reinterpret_cast<const inotify_event*>(buf.data() + off);
                current.push_back(ev->mask);
                off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            }
        }
    }
    s.anyEvent = !current.empty();
    s.closedLast = false;
    // Only the last open or close counts: a close followed by an open leaves closedLast false.
    for (auto m : current) {
        if (m & IN_OPEN) s.closedLast = false;
        if (m & IN_CLOSE) s.closedLast = true;
    }
    s.line.baudCertain = !reopenedAfterWrite(previous_, current);
    // These events are kept only for the next call's reopen check.
    previous_ = std::move(current);
    return s;
}

}  // namespace sim
