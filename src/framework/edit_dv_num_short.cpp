/*
 * Moves a number edit's value as two little-endian bytes, truncating the scanned integer to 16
 * bits.
 */
#include "framework/edit_dv_num_short.h"

#include <algorithm>

const std::uint8_t* CEditDv_Num_Short::GetData() {
    const auto value = static_cast<std::uint16_t>(GetInt());
    m_data[0] = static_cast<std::uint8_t>(value & 0xFF);
    m_data[1] = static_cast<std::uint8_t>(value >> 8);
    return m_data;
}

void CEditDv_Num_Short::SetData(int length, const std::uint8_t* data, unsigned format) {
    if (format != 0) return;
    auto value = static_cast<std::uint16_t>(GetInt());
    const int n = std::clamp(length, 0, 2);
    for (int i = 0; i < n; ++i) {
        // Each given byte replaces its own byte of the shown value: 4660 (0x1234) with one byte
        // 0x78 becomes 4728 (0x1278).
        value = static_cast<std::uint16_t>(value & ~(0xFF << (8 * i)));
        value = static_cast<std::uint16_t>(value | data[i] << (8 * i));
    }
    SetWindowText(std::to_string(value));
}
