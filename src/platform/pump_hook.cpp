/*
 * Keeps one installable event-pump callback and offers a wait that runs it repeatedly, sleeping at
 * most 10 ms between runs.
 */
#include "platform/pump_hook.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"

namespace platform {
namespace {
std::function<void()>& hookSlot() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void setPumpHook(std::function<void()> hook) { hookSlot() = std::move(hook); }

void pumpEvents() {
    if (auto& hook = hookSlot()) hook();
}

void waitPumpingEvents(std::uint32_t ms) {
    constexpr std::uint64_t kSliceMs = 10;
    const std::uint64_t end = nowMs() + ms;
    for (std::uint64_t now = nowMs(); now < end; now = nowMs()) {
        pumpEvents();
        now = nowMs();
        // Sleeps the remaining time capped at the slice, e.g. 25 ms sleeps 10, 10, then 5, pumping
        // before each.
        if (now < end) sleepMs(static_cast<std::uint32_t>(std::min(end - now, kSliceMs)));
    }
}

}  // namespace platform
