#include "sim/pty_pair.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace sim {

PtyPair::PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) throw std::system_error(errno, std::generic_category(), "posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
        int err = errno;
        ::close(master_);
        throw std::system_error(err, std::generic_category(), "grantpt/unlockpt");
    }
    slavePath_ = ptsname(master_);
    // Holding the slave open means the master never sees a hang-up while the
    // program closes and reopens its port between operations.
    slaveKeeper_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeeper_ >= 0) {
        termios tio{};
        if (tcgetattr(slaveKeeper_, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(slaveKeeper_, TCSANOW, &tio);
        }
    }
}

PtyPair::~PtyPair() {
    if (slaveKeeper_ >= 0) ::close(slaveKeeper_);
    if (master_ >= 0) ::close(master_);
}

}  // namespace sim
