#pragma once
#include <cstdint>
#include <optional>

namespace platform {

// Code page 850 (the character ROM of the later floor displays) against the
// program's Latin-1 texts, through the C library's iconv. Both directions are
// worked out once, on first use, from one conversion per character.
class CodePage850 {
public:
    // The code of a Latin-1 character; nothing when code page 850 has none
    // (the C1 control range).
    static std::optional<std::uint8_t> fromLatin1(std::uint8_t latin1);
    // The Unicode value of a code page 850 code.
    static std::uint32_t toUnicode(std::uint8_t code);
};

}  // namespace platform
