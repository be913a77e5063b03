/*
 * Quotes a text for one-line output: quotes and backslashes get a backslash, CR, LF and tab get
 * letter escapes, and other control bytes and DEL get hex escapes.
 */
#include "compare/quoted_text.h"

#include <cstdio>

namespace compare {

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                // For example, byte 0x1B becomes \x1B. The buffer holds four characters and the
                // terminator, and bytes from 0x80 up pass through unchanged.
                if (c < 0x20 || c == 0x7F) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02X", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace compare
