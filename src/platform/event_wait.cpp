/*
 * Routes each device wait through an installable hook, or through ppoll on one descriptor when
 * none is set. It also counts wake requests, so callers can tell whether wakeWaits ran during
 * their handlers. Hooks live in function-local statics; the counter is a plain global without
 * locking.
 */
#include "platform/event_wait.h"

#include <cerrno>
#include <poll.h>
#include <system_error>
#include <utility>

#include "platform/clock.h"

namespace platform {
namespace {
WaitHook& hookSlot() {
    static WaitHook hook;
    return hook;
}
std::function<void()>& wakeSlot() {
    static std::function<void()> hook;
    return hook;
}
std::uint64_t g_wakes = 0;
}  // namespace

void setWakeHook(std::function<void()> hook) { wakeSlot() = std::move(hook); }

void wakeWaits() {
    ++g_wakes;
    // The count rises even when no wake hook is installed.
    if (auto& hook = wakeSlot()) hook();
}

std::uint64_t wakeCount() { return g_wakes; }

void setWaitHook(WaitHook hook) { hookSlot() = std::move(hook); }

WaitResult waitForEvents(int fd, std::uint64_t untilUs) {
    if (auto& hook = hookSlot()) return hook(fd, untilUs);
    return pollUntil(fd, untilUs);
}

void sleepWithEvents(std::uint32_t ms) {
    const std::uint64_t end = nowUs() + std::uint64_t{ms} * 1000;
    while (nowUs() < end) waitForEvents(-1, end);
}

WaitResult pollUntil(int fd, std::uint64_t untilUs) {
    const std::uint64_t now = nowUs();
    // A deadline already past gives a zero timeout, so ppoll returns at once.
    const std::uint64_t left = untilUs > now ? untilUs - now : 0;
    // Splits microseconds into seconds and nanoseconds, e.g. 1,500,250 us gives 1 s and
    // 500,250,000 ns.
    const timespec timeout{static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000 * 1000)};
    pollfd pfd{fd, POLLIN, 0};
    // With fd -1, zero descriptors are passed and ppoll is a plain sleep.
    int r = ::ppoll(&pfd, fd >= 0 ? 1 : 0, &timeout, nullptr);
    if (r < 0) {
        // A signal interruption reports TimedOut, and callers check the clock and wait again.
        if (errno == EINTR) return WaitResult::TimedOut;
        throw std::system_error(errno, std::generic_category(), "poll");
    }
    if (r == 0) return WaitResult::TimedOut;
    // A hung-up line also reads as readable, and its reads find nothing.
    if (pfd.revents & (POLLHUP | POLLERR | POLLNVAL)) return WaitResult::HungUp;
    return WaitResult::Readable;
}

}  // namespace platform
