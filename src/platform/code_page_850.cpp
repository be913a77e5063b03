/*
 * Builds two 256-entry lookup tables by passing each byte value through iconv: Latin-1 to code
 * page 850, and code page 850 to little-endian UTF-32. Both public lookups then just index those
 * tables. The tables are built on first use inside a function-local static, so that first call
 * pays for the conversions and throws when the C library lacks either conversion.
 */
#include "platform/code_page_850.h"

#include <iconv.h>

#include <array>
#include <stdexcept>

namespace platform {
namespace {

struct Tables {
    std::array<std::optional<std::uint8_t>, 256> fromLatin1{};
    std::array<std::uint32_t, 256> toUnicode{};
};

// One character through an open conversion; false when it has no counterpart.
bool convert(iconv_t cd, const char* in, std::size_t inSize, char* out, std::size_t outSize) {
    // Resets the conversion state so that no shift state left by an earlier character affects this
    // one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out;
    // Success needs all input consumed and the output buffer filled exactly: one byte in, and one
    // byte, or four UTF-32 bytes, out.
    return iconv(cd, &src, &inSize, &dst, &outSize) != static_cast<std::size_t>(-1) && inSize == 0 && outSize == 0;
}

Tables build() {
    iconv_t toCp850 = iconv_open("CP850", "ISO-8859-1");
    iconv_t fromCp850 = iconv_open("UTF-32LE", "CP850");
    // A descriptor that did open is closed before throwing, so a partial failure leaks neither.
    if (toCp850 == reinterpret_cast<iconv_t>(-1) || fromCp850 == reinterpret_cast<iconv_t>(-1)) {
        if (toCp850 != reinterpret_cast<iconv_t>(-1)) iconv_close(toCp850);
        if (fromCp850 != reinterpret_cast<iconv_t>(-1)) iconv_close(fromCp850);
        throw std::runtime_error("The C library cannot convert to code page 850 (gconv modules missing)");
    }
    Tables t;
    for (int c = 0; c < 256; ++c) {
        const char in = static_cast<char>(c);
        char code = 0;
        if (convert(toCp850, &in, 1, &code, 1)) t.fromLatin1[c] = static_cast<std::uint8_t>(code);
        unsigned char wide[4] = {};
        // Assembles the four little-endian bytes into a code point; a code that does not convert
        // falls back to its own byte value, e.g. 0x41 would stay 0x41.
        t.toUnicode[c] = convert(fromCp850, &in, 1, reinterpret_cast<char*>(wide), 4)
                             ? static_cast<std::uint32_t>(wide[0] | wide[1] << 8 | wide[2] << 16 | wide[3] << 24)
                             : static_cast<std::uint32_t>(c);
    }
    iconv_close(toCp850);
    iconv_close(fromCp850);
    return t;
}

const Tables& tables() {
    // Initialisation of the local static runs build once, even with concurrent callers; if it
    // throws, the next call tries again.
    static const Tables t = build();
    return t;
}

}  // namespace

std::optional<std::uint8_t> CodePage850::fromLatin1(std::uint8_t latin1) { return tables().fromLatin1[latin1]; }

std::uint32_t CodePage850::toUnicode(std::uint8_t code) { return tables().toUnicode[code]; }

}  // namespace platform
