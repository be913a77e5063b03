/*
 * Keeps an edit field's text as its bound value: ScanInt reads it as a number, GetData and SetData
 * move it as NUL-ended bytes capped at kBufferSize, and NormalizeText trims, cuts or pads it.
 * DisableAndBlank stores the text in m_strSaved for EnableAndRestore, which otherwise restores
 * whatever was last saved, empty at first.
 */
#include "framework/edit_dv.h"

#include <algorithm>
#include <cstring>

int CEditDv::ScanInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    // The sign is taken only as the first non-blank character, and "-12" negates 12 in unsigned
    // arithmetic, giving -12 when cast back.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<int>(value);
}

int CEditDv::GetInt() const { return ScanInt(GetWindowText()); }

void CEditDv::DisableAndBlank() {
    m_strSaved = GetWindowText();
    SetWindowText("");
    EnableWindow(false);
}

void CEditDv::EnableAndRestore() {
    EnableWindow(true);
    SetWindowText(m_strSaved);
}

int CEditDv::GetDataLength() {
    // Counts the NUL but never exceeds kBufferSize: 10 characters give 11, 300 give 250, matching
    // the 249 characters GetData copies.
    return static_cast<int>(std::min<std::size_t>(GetWindowText().size() + 1, kBufferSize));
}

const std::uint8_t* CEditDv::GetData() {
    // Zeroing first leaves a NUL after the copied text, so text cut at 249 characters still ends
    // inside the buffer.
    std::memset(m_buffer, 0, sizeof m_buffer);
    const std::string text = GetWindowText();
    std::memcpy(m_buffer, text.data(), std::min<std::size_t>(text.size(), kBufferSize - 1));
    return m_buffer;
}

void CEditDv::SetData(int length, const std::uint8_t* data, unsigned /*format*/) {
    const auto n = static_cast<std::size_t>(std::clamp(length, 0, kBufferSize));
    const auto* begin = reinterpret_cast<const char*>(data);
    SetWindowText(std::string(begin, std::find(begin, begin + n, '\0')));
}

void CEditDv::NormalizeText() {
    std::string text = GetWindowText();
    if (m_bAllowEmpty) {
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string::npos) return;
        const auto last = text.find_last_not_of(" \t");
        text = text.substr(first, last - first + 1);
    }
    // A negative maximum counts as 0, so any text is cut to empty.
    const auto maxLength = static_cast<std::size_t>(std::max(m_nMaxLength, 0));
    if (text.size() > maxLength) {
        text.resize(maxLength);
        SetWindowText(text);
        return;
    }
    // Padding runs only when nothing was cut; width 4 with fill '0' turns "12" into "0012".
    if (m_nMinWidth > 0 && text.size() < static_cast<std::size_t>(m_nMinWidth)) {
        text.insert(0, static_cast<std::size_t>(m_nMinWidth) - text.size(), m_cFill);
        SetWindowText(text);
    }
}
