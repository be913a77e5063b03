/*
 * Appends records to one growing byte vector, every integer as four little-endian bytes; each
 * length field counts all bytes after the record header.
 */
#include "framework/record_writer.h"

#include <algorithm>

#include "framework/record_reader.h"

namespace framework {

void RecordWriter::U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) m_data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void RecordWriter::Bytes(const std::uint8_t* data, std::size_t length) {
    // A zero length never touches data, so a null pointer may come with it.
    if (length) m_data.insert(m_data.end(), data, data + length);
}

void RecordWriter::Record(std::uint32_t type, const std::uint8_t* payload, std::size_t length) {
    U32(type);
    U32(static_cast<std::uint32_t>(length));
    Bytes(payload, length);
}

void RecordWriter::ControlRecord(std::uint32_t id, std::uint32_t format, const std::uint8_t* value,
                                 std::size_t length) {
    U32(kControlRecord);
    // The 8 bytes of id and format count as payload, so a 2-byte value gives length 10.
    U32(static_cast<std::uint32_t>(length + kControlHeaderSize));
    U32(id);
    U32(format);
    Bytes(value, length);
}

void RecordWriter::NamedObject(std::string_view name, const std::uint8_t* data, std::size_t length) {
    U32(kNamedObjectRecord);
    U32(static_cast<std::uint32_t>(length + kNameFieldSize));
    std::uint8_t field[kNameFieldSize] = {};
    // At most 29 characters are copied, leaving the last byte NUL.
    std::copy_n(name.begin(), std::min(name.size(), kNameFieldSize - 1), field);
    Bytes(field, kNameFieldSize);
    Bytes(data, length);
}

}  // namespace framework
