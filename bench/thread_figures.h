#pragma once
// What a stretch of waiting cost the calling thread: its wake-ups (context
// switches, from /proc/thread-self/status) and the process's CPU time.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace benchfig {

struct ThreadFigures {
    long switches = 0;
    double cpuSeconds = 0;
    std::chrono::steady_clock::time_point at;

    static ThreadFigures now() {
        ThreadFigures f;
        std::ifstream status("/proc/thread-self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                f.switches += std::stol(line.substr(line.find(':') + 1));
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        f.cpuSeconds = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
        f.at = std::chrono::steady_clock::now();
        return f;
    }
    static ThreadFigures since(const ThreadFigures& start) {
        ThreadFigures end = now();
        end.switches -= start.switches;
        end.cpuSeconds -= start.cpuSeconds;
        end.at = start.at;
        return end;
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
