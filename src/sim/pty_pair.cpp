/*
 * Opens a pseudo-terminal pair and keeps a raw-mode slave descriptor until hangUp closes both.
 */
#include "sim/pty_pair.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace sim {

PtyPair::PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0) throw std::system_error(errno, std::generic_category(), "posix_openpt");
    char name[128];
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
        // errno is saved before hangUp's close calls can change it; a throwing constructor gets no
        // destructor call, so the master is closed here.
        int err = errno;
        hangUp();
        throw std::system_error(err, std::generic_category(), "grantpt/unlockpt/ptsname");
    }
    slavePath_ = name;
    // Holding the slave open means the master never sees a hang-up while the
    // program closes and reopens its port between operations.
    slaveKeeper_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeeper_ < 0) {
        int err = errno;
        hangUp();
        throw std::system_error(err, std::generic_category(), "open " + slavePath_);
    }
    termios tio{};
    if (tcgetattr(slaveKeeper_, &tio) == 0) {
        // Raw mode passes every byte unchanged, with no echo or line editing; if tcgetattr fails,
        // the slave keeps its default settings.
        cfmakeraw(&tio);
        tcsetattr(slaveKeeper_, TCSANOW, &tio);
    }
}

PtyPair::~PtyPair() { hangUp(); }

void PtyPair::releaseExclusive() {
    if (slaveKeeper_ >= 0) ::ioctl(slaveKeeper_, TIOCNXCL);
}

void PtyPair::hangUp() {
    if (slaveKeeper_ >= 0) ::close(slaveKeeper_);
    if (master_ >= 0) ::close(master_);
    // Both are reset to -1 so a second hangUp, such as the destructor's after an explicit one,
    // closes nothing twice.
    slaveKeeper_ = -1;
    master_ = -1;
}

}  // namespace sim
