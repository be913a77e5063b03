/*
 * Reads the steady clock in microseconds and derives milliseconds from it, so both share one
 * monotonic origin.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

// Integer division truncates, e.g. 2,999 us reads as 2 ms.
std::uint64_t nowMs() { return nowUs() / 1000; }

std::uint64_t nowUs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void sleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace platform
