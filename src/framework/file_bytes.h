#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace framework {

// Whole-file reads for the settings files.
class FileBytes {
public:
    static constexpr std::size_t kMaxSize = 16u << 20;


    // The file's bytes; std::system_error with errno when it cannot be read,
    // is a directory or a device, or is larger than kMaxSize. A named pipe
    // without a writer reads as empty.
    static std::vector<std::uint8_t> Read(const std::string& path);
    // "Could not open the file\n<path>\n<reason>" style texts of a failure.
    static std::string Describe(const std::string& what, const std::string& path, const std::string& reason);
};

}  // namespace framework
