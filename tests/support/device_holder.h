#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testsupport {

// A child process that holds a device open, without a lock, until it is
// destroyed: a terminal program or a modem manager's probe as the port sees it.
class DeviceHolder {
public:
    explicit DeviceHolder(const std::string& path) {
        int ready[2];
        m_opened = ::pipe(ready) == 0;
        if (!m_opened) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
            (void)!::write(ready[1], fd >= 0 ? "y" : "n", 1);
            for (;;) ::pause();
        }
        char answer = 'n';
        m_opened = m_pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~DeviceHolder() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    DeviceHolder(const DeviceHolder&) = delete;
    DeviceHolder& operator=(const DeviceHolder&) = delete;

    bool opened() const { return m_opened; }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    bool m_opened = false;
};

}  // namespace testsupport
