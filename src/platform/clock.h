#pragma once
#include <cstdint>

namespace platform {

// Milliseconds from a monotonic clock; 64 bits, so it never wraps in practice.
std::uint64_t nowMs();
// The same clock in microseconds: nowUs() / 1000 == nowMs().
std::uint64_t nowUs();

void sleepMs(std::uint32_t ms);

}  // namespace platform
