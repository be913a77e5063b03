#include "platform/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

[[noreturn]] void raise(int error, const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// Owns the temporary file until it has been renamed into place.
class TempFile {
public:
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    int fd_ = -1;
    std::filesystem::path path_;  // empty once renamed
};

std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, ".tmp-%d-%u-%llx", static_cast<int>(::getpid()),
                  counter.fetch_add(1), ticks & 0xFFFFFFull);
    return buffer;
}

void writeAll(int fd, const char* data, std::size_t size, const std::filesystem::path& path) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            raise(errno, "cannot write", path);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) raise(errno, "cannot open directory", dir);
    int result = ::fsync(fd);
    int error = errno;
    ::close(fd);
    // Some file systems cannot sync a directory; the rename is done then anyway.
    if (result != 0 && error != EINVAL && error != ENOTSUP) raise(error, "cannot sync directory", dir);
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         mode_t newFileMode) {
    std::filesystem::path target = path;
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        target = std::filesystem::weakly_canonical(path, ec);
        if (ec) raise(ec.value(), "cannot follow link", path);
    }
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";

    struct stat old {};
    bool hadOld = ::stat(target.c_str(), &old) == 0;
    if (hadOld && S_ISDIR(old.st_mode)) raise(EISDIR, "cannot replace", target);
    // A rename would put a plain file in place of a device or FIFO (/dev/null
    // given as the output, by root), and writing into one is no atomic replace.
    if (hadOld && !S_ISREG(old.st_mode)) raise(EINVAL, "not a regular file:", target);

    TempFile temp;
    for (int attempt = 0; temp.fd_ < 0; ++attempt) {
        // Appended piece by piece: g++ 12 sees a false overlap (-Wrestrict) in "." + std::string&&.
        std::string name = ".";
        name += target.filename().string();
        name += uniqueSuffix();
        std::filesystem::path candidate = dir / name;
        temp.fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (temp.fd_ >= 0) {
            temp.path_ = candidate;
        } else if (errno != EEXIST || attempt > 100) {
            raise(errno, "cannot create temporary file for", target);
        }
    }
    if (hadOld && ::fchmod(temp.fd_, old.st_mode & 07777) != 0) raise(errno, "cannot set mode of", target);

    writeAll(temp.fd_, static_cast<const char*>(data), size, target);
    if (::fsync(temp.fd_) != 0) raise(errno, "cannot sync", target);
    int fd = temp.fd_;
    temp.fd_ = -1;
    if (::close(fd) != 0) raise(errno, "cannot close", target);

    if (::rename(temp.path_.c_str(), target.c_str()) != 0) raise(errno, "cannot rename over", target);
    temp.path_.clear();
    syncDirectory(dir);
}

}  // namespace platform
