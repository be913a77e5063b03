#pragma once
// Follows the system calls of a child process with ptrace (x86-64), split
// into phases by marker calls (getppid) the child makes. The child calls
// SyscallWatch::beTraced() first thing; the parent runs watch(child).
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testsupport {

class SyscallWatch {
public:
    static constexpr long kMarker = SYS_getppid;

    struct Result {
        bool traced = false;   // false: ptrace was refused
        int markers = 0;
        bool exitedOk = false;  // the child exited with status 0
    };

    static void beTraced() {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
    }
    static void mark() { ::syscall(kMarker); }

    // onCall(phase, number, first argument) for each call the child enters,
    // phase = markers seen before it (0 before the first).
    static Result watch(pid_t child, const std::function<void(int, long, long)>& onCall) {
        Result result;
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return result;
        result.traced = ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) == 0;
        bool entering = true;
        int signal = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0) break;
            if (::waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) break;
            signal = 0;
            if (!WIFSTOPPED(status)) continue;
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                signal = WSTOPSIG(status);
                continue;
            }
            if (entering) {
                user_regs_struct regs{};
                ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
                const long nr = static_cast<long>(regs.orig_rax);
                if (nr == kMarker)
                    ++result.markers;
                else
                    onCall(result.markers, nr, static_cast<long>(regs.rdi));
            }
            entering = !entering;
        }
        result.exitedOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return result;
    }
};

}  // namespace testsupport
