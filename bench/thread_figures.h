#pragma once
// What a stretch of waiting cost the calling thread: its wake-ups (context
// switches, from /proc/thread-self/status) and the process's CPU time.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace benchfig {

struct ThreadFigures {
    long switches = 0;
    double cpuSeconds = 0;
    std::chrono::steady_clock::time_point at;

    // The CPU time is taken after reading the switches at the start and
    // before reading them at the end, so the reading is not in the figures.
    static ThreadFigures now(bool cpuFirst = false) {
        ThreadFigures f;
        if (cpuFirst) f.cpuSeconds = processCpuSeconds();
        std::ifstream status("/proc/thread-self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                f.switches += std::stol(line.substr(line.find(':') + 1));
        if (!cpuFirst) f.cpuSeconds = processCpuSeconds();
        f.at = std::chrono::steady_clock::now();
        return f;
    }
    static ThreadFigures since(const ThreadFigures& start) {
        ThreadFigures end = now(true);
        end.switches -= start.switches;
        end.cpuSeconds -= start.cpuSeconds;
        end.at = start.at;
        return end;
    }
    // Every thread's, to the nanosecond the scheduler counts.
    static double processCpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
    // For a result of since().
    void print(const char* who) const {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - at).count();
        std::printf("    %s: %.2f s, %ld wake-ups (%.1f per second), CPU %.3f %% of a core "
                    "(aims: a handful per second, at most 0.1 %%)\n",
                    who, wall, switches, switches / wall, 100 * cpuSeconds / wall);
    }
};

}  // namespace benchfig
