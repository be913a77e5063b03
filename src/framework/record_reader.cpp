/*
 * Steps through a byte span one record at a time, handing out payload views into that span and
 * advancing the position past each.
 */
#include "framework/record_reader.h"

#include <string>

#include "framework/damaged_file.h"

namespace framework {

std::optional<Record> RecordReader::Next() {
    const std::size_t left = m_bytes.size() - m_pos;
    if (left <= m_slack) return std::nullopt;
    if (left < kRecordHeaderSize)
        throw DamagedFile("a record header at offset " + std::to_string(m_pos) + " is cut short");
    Record r;
    r.offset = m_pos;
    r.type = ReadU32(m_bytes.data() + m_pos);
    const std::uint32_t length = ReadU32(m_bytes.data() + m_pos + 4);
    // Compared against what is left so the check cannot overflow; with 20 bytes left a length of
    // 12 just fits.
    if (length > left - kRecordHeaderSize)
        throw DamagedFile("the record at offset " + std::to_string(m_pos) + " claims " + std::to_string(length) +
                          " bytes, " + std::to_string(left - kRecordHeaderSize) + " are left");
    r.payload = m_bytes.subspan(m_pos + kRecordHeaderSize, length);
    m_pos += kRecordHeaderSize + length;
    return r;
}

}  // namespace framework
