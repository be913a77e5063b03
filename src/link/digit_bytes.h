#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Telephone numbers and codes as the Duo telephone and the modem unit take
// them: one character per byte, a digit as its value 0 to 9, "*" as 10.
class DigitBytes {
public:
    static constexpr std::uint8_t kStar = 10;
    // Ends a number on the wire; a digit string of the Duo whose first byte
    // it is, is empty.
    static constexpr std::uint8_t kEnd = 0xFF;

    // The byte of one character: "*" is 10, anything else is taken as a digit
    // (character - "0", kept to 8 bits), as the products read it.
    static std::uint8_t FromChar(char c);
    // The character of one byte: "0".."9" or "*"; 0 for a byte that is neither.
    static char ToChar(std::uint8_t b);

    // One byte per character.
    static std::vector<std::uint8_t> Encode(std::string_view text);
    // Characters up to the first kEnd; bytes that are no digit are left out.
    static std::string Decode(const std::uint8_t* data, std::size_t length);

    // Whether every character is a digit (or, with star, a "*").
    static bool IsDialText(std::string_view text, bool star = true);
};
