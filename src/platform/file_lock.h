#pragma once
#include <filesystem>

namespace platform {

// An exclusive advisory lock (flock) on a lock file, held for the lifetime of
// the object. Running instances take it around a read-modify-write of a shared
// file so that neither loses the other's change. The lock file is created when
// missing and never removed: removing it would let a waiter lock a file that
// is no longer the one the next instance opens.
//
// The constructor waits in the kernel until the lock is free; failures raise
// std::system_error carrying errno.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace platform
