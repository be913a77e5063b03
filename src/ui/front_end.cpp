/*
 * Keeps the process-wide front end and falls back to a headless one built on first use.
 */
#include "ui/front_end.h"

#include "platform/event_wait.h"
#include "ui/headless_front_end.h"

namespace ui {
namespace {
FrontEnd*& installed() {
    static FrontEnd* frontEnd = nullptr;
    return frontEnd;
}

FrontEnd& builtIn() {
    static HeadlessFrontEnd headless;
    return headless;
}
}  // namespace

void FrontEnd::install(FrontEnd* frontEnd) {
    installed() = frontEnd;
    // The hooks call current() each time, so later installs and the null fallback take effect
    // without reinstalling.
    platform::setWaitHook([](int fd, std::uint64_t untilUs) { return FrontEnd::current().waitForEvents(fd, untilUs); });
    platform::setWakeHook([] { FrontEnd::current().wakeWaits(); });
}

platform::WaitResult FrontEnd::waitForEvents(int fd, std::uint64_t untilUs) {
    // If pumping events caused a wake, the wait returns TimedOut at once instead of sleeping in
    // poll.
    const std::uint64_t wakes = platform::wakeCount();
    pumpEvents();
    if (platform::wakeCount() != wakes) return platform::WaitResult::TimedOut;
    return platform::pollUntil(fd, untilUs);
}

FrontEnd& FrontEnd::current() {
    FrontEnd* f = installed();
    return f ? *f : builtIn();
}

}  // namespace ui
