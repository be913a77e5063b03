#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace framework {

// Builds the bytes of settings files and named objects.
class RecordWriter {
public:
    void U32(std::uint32_t value);
    void Bytes(const std::uint8_t* data, std::size_t length);
    // [type][length][payload].
    void Record(std::uint32_t type, const std::uint8_t* payload, std::size_t length);
    // Type 0: id, format, value bytes.
    void ControlRecord(std::uint32_t id, std::uint32_t format, const std::uint8_t* value, std::size_t length);
    // Type 2: the name cut to 29 characters in a NUL-padded 30-byte field, then the bytes.
    void NamedObject(std::string_view name, const std::uint8_t* data, std::size_t length);

    const std::vector<std::uint8_t>& Data() const { return m_data; }
    std::vector<std::uint8_t> Take() { return std::move(m_data); }

private:
    std::vector<std::uint8_t> m_data;
};

}  // namespace framework
