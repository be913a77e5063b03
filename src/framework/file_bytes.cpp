#include "framework/file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace framework {

std::vector<std::uint8_t> FileBytes::Read(const std::string& path) {
    // Opened without blocking, so a named pipe nobody writes to reads as
    // empty instead of hanging; devices are not settings files, and nothing
    // this program saves comes near the size limit.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), path);
    std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
    if (!file) {
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), path);
    }
    struct stat st {};
    if (fstat(fd, &st) == 0) {
        if (S_ISDIR(st.st_mode)) throw std::system_error(EISDIR, std::generic_category(), path);
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) throw std::system_error(ENODEV, std::generic_category(), path);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (bytes.size() > kMaxSize) throw std::system_error(EFBIG, std::generic_category(), path);
        if (n < sizeof chunk) break;
    }
    if (std::ferror(file.get())) throw std::system_error(errno ? errno : EIO, std::generic_category(), path);
    return bytes;
}

std::string FileBytes::Describe(const std::string& what, const std::string& path, const std::string& reason) {
    return what + "\n" + path + "\n" + reason;
}

}  // namespace framework
