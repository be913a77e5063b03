#pragma once
#include <functional>

namespace platform {

// Called by every wait for device bytes between two sleeps, so a front end can
// process its pending events (repaint, progress) while the one thread waits.
// Empty by default: the CLI and the tests need no pumping.
void setPumpHook(std::function<void()> hook);

void pumpEvents();

}  // namespace platform
