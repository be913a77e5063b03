#include "platform/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <csignal>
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

// The process that made a temporary file of ours, from its name
// (".NAME.tmp-PID-N-HEX"); 0 when the name is not of that form.
pid_t makerOf(const std::string& name) {
    const auto tag = name.rfind(".tmp-");
    if (name.size() < 2 || name[0] != '.' || tag == std::string::npos || tag == 0) return 0;
    unsigned long long pid = 0, counter = 0, ticks = 0;
    int used = 0;
    if (std::sscanf(name.c_str() + tag, ".tmp-%llu-%llu-%llx%n", &pid, &counter, &ticks, &used) != 3) return 0;
    if (tag + static_cast<std::size_t>(used) != name.size() || pid == 0 || pid > 0x7FFFFFFF) return 0;
    return static_cast<pid_t>(pid);
}

// A save cut short by a crash or kill -9 leaves its temporary file behind;
// the next save in the folder removes those whose process is gone. Only our
// own user's plain files are touched, and a process we may not signal
// (EPERM) is alive. A reused pid only keeps a leftover a while longer.
void removeLeftovers(const std::filesystem::path& dir) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t maker = makerOf(name);
        if (maker == 0 || maker == ::getpid()) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (::kill(maker, 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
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

    removeLeftovers(dir);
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
