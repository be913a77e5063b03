/*
 * Maps a combo box selection to a 16-bit device value through the position-to-value table and
 * packs it low byte first for the page's transfers; SelectValue reverses the mapping when a value
 * arrives.
 */
#include "framework/combo_box_dv_short.h"

#include <algorithm>
#include <optional>

void CComboBoxDv_Short::SetItemValue(std::uint16_t position, std::uint16_t value) { m_values.Set(position, value); }

std::uint16_t CComboBoxDv_Short::GetValue() const {
    const auto position = static_cast<std::uint16_t>(GetCurSel());
    if (const std::uint16_t* value = m_values.Find(position)) return *value;
    return position;
}

void CComboBoxDv_Short::SelectValue(std::uint16_t v) {
    std::optional<std::uint32_t> found;
    // Scans every entry in the table's order and keeps the first match. With positions 0→10 and
    // 1→20, SelectValue(20) selects 1, while SelectValue(3) finds nothing and selects position 3.
    m_values.ForEach([&](std::uint32_t position, std::uint16_t value) {
        if (!found && value == v) found = position;
    });
    const std::uint32_t position = found ? *found : v;
    // 0xFFFF is position -1: nothing selected.
    SetCurSel(position == 0xFFFF ? -1 : static_cast<int>(position));
}

const std::uint8_t* CComboBoxDv_Short::GetData() {
    const std::uint16_t value = GetValue();
    m_data[0] = static_cast<std::uint8_t>(value & 0xFF);
    m_data[1] = static_cast<std::uint8_t>(value >> 8);
    return m_data;
}

void CComboBoxDv_Short::SetData(int length, const std::uint8_t* data, unsigned format) {
    if (format != 0) return;
    // Starting from the current value, one byte replaces only the low byte: value 0x0105 with byte
    // {7} becomes 0x0107.
    std::uint16_t value = GetValue();
    const int n = std::clamp(length, 0, 2);
    for (int i = 0; i < n; ++i) {
        value = static_cast<std::uint16_t>(value & ~(0xFF << (8 * i)));
        value = static_cast<std::uint16_t>(value | data[i] << (8 * i));
    }
    SelectValue(value);
}

std::string CComboBoxDv_Short::GetValueText() {
    const std::string text = GetWindowText();
    const std::string value = std::to_string(GetValue());
    return text.empty() ? value : text + " (" + value + ")";
}
