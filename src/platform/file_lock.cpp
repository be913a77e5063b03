/*
 * Opens or creates the lock file and blocks in flock until the exclusive lock is granted; the
 * destructor's close releases it.
 */
#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace platform {

FileLock::FileLock(const std::filesystem::path& lockFile) {
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open lock file " + lockFile.string());
    // Retries when a signal interrupts the wait; other errors close the descriptor before
    // throwing, since a throwing constructor runs no destructor.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        int error = errno;
        ::close(fd_);
        throw std::system_error(error, std::generic_category(), "cannot lock " + lockFile.string());
    }
}

FileLock::~FileLock() {
    // Closing the only descriptor releases the lock.
    ::close(fd_);
}

}  // namespace platform
