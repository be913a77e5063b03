/*
 * Case helpers over single Latin-1 bytes, and resource names made by putting a folder before the
 * decimal id. The no-case comparisons fold both sides byte by byte with FoldCase.
 */
#include "ui/text.h"

namespace ui {

unsigned char FoldCase(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // Latin-1 capitals 0xC0..0xDE map 0x20 up, except the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

unsigned char UpperCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    // The division sign 0xF7 is skipped. 0xFF is outside the range, as its capital is not in
    // Latin-1.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    return c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first; then the prefix test covers every byte.
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (FoldCase(static_cast<unsigned char>(text[i])) != FoldCase(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

std::string BitmapName(int id) { return "bitmaps/" + std::to_string(id); }

std::string IconName(int id) { return "icons/" + std::to_string(id); }

}  // namespace ui
