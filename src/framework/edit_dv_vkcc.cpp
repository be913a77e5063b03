/*
 * Turns free text into a letter-and-number code and moves it as two bytes under format 1.
 * Normalize rewrites the field with Canonical, and GetData normalizes before splitting the text
 * into the letter and the number after it, so the bytes always come from canonical text.
 */
#include "framework/edit_dv_vkcc.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The scan "%d" from position i: blanks, optional sign, digits. Saturates, as
// the result is kept to 0..255 anyway.
std::optional<long long> ScanNumber(const std::string& text, std::size_t i) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // A sign or blanks with no digit after them is unreadable, which Canonical turns into 0.
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = std::min(value * 10 + (text[i] - '0'), 1LL << 40);
    return negative ? -value : value;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string CEditDv_VKCC::Canonical(const std::string& text) {
    // " %c%d"
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    char letter = 0;
    std::optional<long long> number;
    if (i < text.size()) {
        letter = text[i];
        number = ScanNumber(text, i + 1);
    }
    // Text not starting with a letter is read whole: "300" becomes "A255" and empty text "A000",
    // while " b12x" keeps its letter as "b012".
    if (!IsLetter(letter)) {
        // " %d" from the start.
        letter = 'A';
        number = ScanNumber(text, 0);
    }
    long long n = number.value_or(0);
    if (n < 0) n = 0;
    if (n > 255) n = 255;
    char out[8];
    std::snprintf(out, sizeof out, "%c%03d", letter, static_cast<int>(n));
    return out;
}

void CEditDv_VKCC::Normalize() {
    const std::string canonical = Canonical(GetWindowText());
    // Writing only on a change leaves an already canonical field untouched.
    if (canonical != GetWindowText()) SetWindowText(canonical);
    NormalizeText();
}

const std::uint8_t* CEditDv_VKCC::GetData() {
    Normalize();
    const std::string text = GetWindowText();
    m_data[0] = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
    m_data[1] = text.empty() ? 0 : static_cast<std::uint8_t>(ScanInt(text.substr(1)));
    return m_data;
}

void CEditDv_VKCC::SetData(int length, const std::uint8_t* data, unsigned format) {
    // Other formats and short data leave the field unchanged; {'B', 7} shows as "B007".
    if (format != 1 || length < 2) return;
    char out[8];
    std::snprintf(out, sizeof out, "%c%03u", static_cast<char>(data[0]), static_cast<unsigned>(data[1]));
    // A NUL letter ends the text there, as it does in the field.
    SetWindowText(data[0] == 0 ? std::string() : std::string(out));
}
