#pragma once
// One file that holds each fuzz input in turn, for readers that take a path.
// It lives in memory (memfd); its /proc/self/fd path opens like any file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzzing {

class InputFile {
public:
    InputFile() : m_fd(::memfd_create("fuzz-input", 0)) {
        if (m_fd < 0) std::abort();
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    const std::string& path() const { return m_path; }
    const std::string& hold(const std::uint8_t* data, std::size_t size) {
        if (::ftruncate(m_fd, 0) != 0) std::abort();
        std::size_t done = 0;
        while (done < size) {
            ssize_t w = ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (w <= 0) std::abort();
            done += static_cast<std::size_t>(w);
        }
        return m_path;
    }

private:
    int m_fd;
    std::string m_path;
};

}  // namespace fuzzing
