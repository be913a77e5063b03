#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Called by every wait for device bytes between two sleeps, so a front end can
// process its pending events (repaint, progress) while the one thread waits.
// Empty by default: the CLI and the tests need no pumping.
void setPumpHook(std::function<void()> hook);

void pumpEvents();

// Lets `ms` milliseconds pass on the one thread with the front end live:
// sleeps in short slices and pumps events between them (no busy waiting).
void waitPumpingEvents(std::uint32_t ms);

}  // namespace platform
