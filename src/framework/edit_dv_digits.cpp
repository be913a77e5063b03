/*
 * Lets only digits, '*', backspace and carriage return through.
 */
#include "framework/edit_dv_digits.h"

std::optional<char> CEditDv_Digits::FilterChar(char c) const {
    if ((c >= '0' && c <= '9') || c == '*' || c == 8 || c == 13) return c;
    return std::nullopt;
}
