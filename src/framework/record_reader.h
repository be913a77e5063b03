#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace framework {

// Record types of settings files.
enum RecordType : std::uint32_t { kControlRecord = 0, kPageDataRecord = 1, kNamedObjectRecord = 2 };

inline constexpr std::size_t kNameFieldSize = 30;      // named-object type name field
inline constexpr std::size_t kControlHeaderSize = 8;   // id and format
inline constexpr std::size_t kRecordHeaderSize = 8;    // type and length

inline std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// One record: [type][length][payload], integers 32-bit little-endian.
struct Record {
    std::uint32_t type = 0;
    std::span<const std::uint8_t> payload;
    std::size_t offset = 0;  // of the record's type field within the walked bytes
};

// Walks a sequence of records. A record whose header or payload runs past
// the end throws DamagedFile; the walk ends when at most `slack` bytes are
// left (a settings file ignores one trailing byte, a named object none).
class RecordReader {
public:
    RecordReader(std::span<const std::uint8_t> bytes, std::size_t slack = 0) : m_bytes(bytes), m_slack(slack) {}

    std::optional<Record> Next();
    std::size_t Position() const { return m_pos; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_slack;
    std::size_t m_pos = 0;
};

}  // namespace framework
