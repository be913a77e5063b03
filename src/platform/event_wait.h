#pragma once
#include <cstdint>
#include <functional>

namespace platform {

enum class WaitResult { Readable, HungUp, TimedOut };

// How the one thread sleeps while a device wait has nothing to do: until the
// descriptor fd (-1: none) is readable or hung up, or until the monotonic
// clock reaches untilUs (nowUs()), handling the front end's own events
// (input, repaint, timers) meanwhile. A front end with events of its own
// installs a hook that sleeps on both at once, so a wait never wakes on a
// schedule. A hook may return early (TimedOut before untilUs); callers check
// the clock and wait again.
using WaitHook = std::function<WaitResult(int fd, std::uint64_t untilUs)>;

// Empty: waits only sleep in pollUntil.
void setWaitHook(WaitHook hook);
WaitResult waitForEvents(int fd, std::uint64_t untilUs);

// Ends the sleep of every wait in progress (a handler run in it closed the
// port it sleeps on): each returns TimedOut, and its caller looks again.
// The wake hook does it for a front end whose sleeps it ends itself.
void setWakeHook(std::function<void()> hook);
void wakeWaits();
// How many times wakeWaits() was called: a sleep that runs handlers first
// compares it before and after them.
std::uint64_t wakeCount();

// Lets ms milliseconds pass on the one thread with the front end live:
// sleeps through the hook until the time is up, however often it returns.
void sleepWithEvents(std::uint32_t ms);

// poll() on fd alone (or a plain sleep without one), microsecond-exact.
WaitResult pollUntil(int fd, std::uint64_t untilUs);

}  // namespace platform
