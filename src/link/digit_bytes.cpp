/*
 * Converts dial text to and from one byte per character: Encode applies FromChar to each
 * character, and Decode applies ToChar until kEnd, dropping bytes that ToChar maps to 0.
 */
#include "link/digit_bytes.h"

std::uint8_t DigitBytes::FromChar(char c) {
    if (c == '*') return kStar;
    // A character other than a digit or '*' wraps within 8 bits: '#' (35) gives 243, which ToChar
    // then maps to 0.
    return static_cast<std::uint8_t>(static_cast<unsigned char>(c) - '0');
}

char DigitBytes::ToChar(std::uint8_t b) {
    if (b <= 9) return static_cast<char>('0' + b);
    if (b == kStar) return '*';
    return 0;
}

std::vector<std::uint8_t> DigitBytes::Encode(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size());
    for (char c : text) bytes.push_back(FromChar(c));
    return bytes;
}

std::string DigitBytes::Decode(const std::uint8_t* data, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length && data[i] != kEnd; ++i)
        if (char c = ToChar(data[i])) text.push_back(c);
    return text;
}

bool DigitBytes::IsDialText(std::string_view text, bool star) {
    for (char c : text)
        if (!(c >= '0' && c <= '9') && !(star && c == '*')) return false;
    return true;
}
