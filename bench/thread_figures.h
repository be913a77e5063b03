#pragma once
// What a stretch of waiting cost the calling thread: its wake-ups (context
// switches, from /proc/thread-self/status) and the process's CPU time.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace benchfig {

struct ThreadFigures {
    long switches = 0;
    double cpuSeconds = 0;
    std::chrono::steady_clock::time_point at;
    double wallSeconds = 0;  // set by medianOf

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
    // The figures of one of `runs` runs of wait, the one in the middle by
    // CPU, after one run that is not counted: first use (lazy symbol
    // binding, the first exception thrown) belongs to the program's start,
    // and a hypervisor's hiccup charged to one run is not the wait's cost.
    static ThreadFigures medianOf(int runs, const std::function<void()>& wait) {
        wait();
        std::vector<ThreadFigures> all;
        for (int i = 0; i < runs; ++i) {
            const ThreadFigures before = now();
            wait();
            all.push_back(since(before));
            all.back().wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before.at).count();
        }
        std::sort(all.begin(), all.end(),
                  [](const ThreadFigures& a, const ThreadFigures& b) { return a.cpuSeconds < b.cpuSeconds; });
        std::printf("    CPU of %d runs:", runs);
        for (const ThreadFigures& f : all) std::printf(" %.3f %%", 100 * f.cpuSeconds / f.wallSeconds);
        std::printf("\n");
        return all[all.size() / 2];
    }

    // For a result of since() or medianOf().
    void print(const char* who) const {
        const double wall = wallSeconds > 0 ? wallSeconds
                                            : std::chrono::duration<double>(std::chrono::steady_clock::now() - at).count();
        std::printf("    %s: %.2f s, %ld wake-ups (%.1f per second), CPU %.3f %% of a core "
                    "(aims: a handful per second, at most 0.1 %%)\n",
                    who, wall, switches, switches / wall, 100 * cpuSeconds / wall);
    }
};

}  // namespace benchfig
