/*
 * Limits a number edit to digit keystrokes and clamps its value before the common text rules.
 */
#include "framework/edit_dv_num.h"

std::optional<char> CEditDv_Num::FilterChar(char c) const {
    if ((c >= '0' && c <= '9') || c == 8 || c == 13) return c;
    return std::nullopt;
}

void CEditDv_Num::Normalize() {
    // "%d", as the field always showed its limits.
    if (static_cast<std::uint32_t>(GetInt()) > m_nMaximum) SetInt(static_cast<int>(m_nMaximum));
    // Checked after the maximum, so a minimum above the maximum wins.
    if (static_cast<std::uint32_t>(GetInt()) < m_nMinimum) SetInt(static_cast<int>(m_nMinimum));
    NormalizeText();
}
