/*
 * Moves a combo box's text through a zeroed 80-byte field. GetData copies at most 79 bytes so the
 * last byte stays NUL, and SetData reads up to the first NUL, selects a matching entry, then sets
 * the text as given.
 */
#include "framework/combo_box_dv.h"

#include <algorithm>
#include <cstring>

const std::uint8_t* CComboBoxDv::GetData() {
    std::memset(m_field, 0, sizeof m_field);
    const std::string text = GetWindowText();
    std::memcpy(m_field, text.data(), std::min<std::size_t>(text.size(), kFieldSize - 1));
    return m_field;
}

void CComboBoxDv::SetData(int length, const std::uint8_t* data, unsigned /*format*/) {
    const auto n = static_cast<std::size_t>(std::clamp(length, 0, kFieldSize));
    const auto* begin = reinterpret_cast<const char*>(data);
    const std::string text(begin, std::find(begin, begin + n, '\0'));
    SelectString(-1, text);
    SetWindowText(text);
}
