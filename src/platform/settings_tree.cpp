/*
 * Parses and writes settings files in the registry-export text form and holds them in memory as an
 * ordered list of keys, each with an ordered list of named values. parse() splits the text into
 * lines, skips header and blank lines, tracks the current key from bracket lines, decodes value
 * lines with takeQuoted and parseData, and counts each line it cannot keep. serialize() writes the
 * header and each key in the same order through formatData. The lookup and edit methods match key
 * and value names through sameName, ignoring ASCII case.
 */
#include "platform/settings_tree.h"

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace platform {
namespace {

// Either header line is accepted on input; serialize writes only kHeader.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";

// ASCII only: bytes outside A to Z, including those above 127, stay as they are, so sameName
// matches them exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

// Also strips a trailing CR, so files with CRLF line ends parse like LF ones.
std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A quoted text at the start of s; on success s is left after the closing quote.
std::optional<std::string> takeQuoted(std::string_view& s) {
    // Only a backslash or a quote may follow a backslash; any other escape, a zero byte, CR or LF,
    // or a missing closing quote rejects the text and leaves s untouched.
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        if (c == '\0' || c == '\r' || c == '\n') return std::nullopt;
        if (c == '\\') {
            if (++i == s.size() || (s[i] != '\\' && s[i] != '"')) return std::nullopt;
            c = s[i];
        }
        out.push_back(c);
    }
    return std::nullopt;  // no closing quote: a truncated line
}

// Each byte is exactly two hex digits, separated by commas with optional spaces or tabs; nothing
// at all gives zero bytes, while "1,2" or a trailing comma fails.
std::optional<std::vector<std::uint8_t>> parseHexBytes(std::string_view s) {
    std::vector<std::uint8_t> bytes;
    s = trimLeft(s);
    if (s.empty()) return bytes;
    while (true) {
        if (s.size() < 2) return std::nullopt;
        int hi = hexDigit(s[0]), lo = hexDigit(s[1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(std::uint8_t(hi << 4 | lo));
        s = trimLeft(s.substr(2));
        if (s.empty()) return bytes;
        if (s.front() != ',') return std::nullopt;
        s = trimLeft(s.substr(1));
    }
}

std::optional<StoredValue> parseData(std::string_view s) {
    // The quoted text must end the data; anything after the closing quote rejects the line.
    if (!s.empty() && s.front() == '"') {
        auto text = takeQuoted(s);
        if (!text || !s.empty()) return std::nullopt;
        return StoredValue::fromString(*text);
    }
    if (startsWithNoCase(s, "dword:")) {
        s.remove_prefix(6);
        // Exactly eight hex digits: "dword:3" is rejected, "dword:0000001A" gives 26.
        if (s.size() != 8) return std::nullopt;
        std::uint32_t n = 0;
        for (char c : s) {
            int d = hexDigit(c);
            if (d < 0) return std::nullopt;
            n = n << 4 | std::uint32_t(d);
        }
        return StoredValue::fromDword(n);
    }
    StoredValue value;
    if (startsWithNoCase(s, "hex:")) {
        s.remove_prefix(4);
        value.type = ValueType::Binary;
    } else if (startsWithNoCase(s, "hex(")) {
        s.remove_prefix(4);
        std::uint32_t code = 0;
        std::size_t digits = 0;
        // At most eight hex digits: a ninth trips the check at the top of its turn, so the code
        // fits 32 bits; "hex(7):" gives type code 7.
        for (; digits < s.size() && hexDigit(s[digits]) >= 0; ++digits) {
            if (digits == 8) return std::nullopt;
            code = code << 4 | std::uint32_t(hexDigit(s[digits]));
        }
        // The digits must be followed directly by "):".
        if (digits == 0 || s.substr(digits, 2) != "):") return std::nullopt;
        s.remove_prefix(digits + 2);
        value.type = ValueType(code);
    } else {
        return std::nullopt;
    }
    auto bytes = parseHexBytes(s);
    if (!bytes) return std::nullopt;
    value.data = std::move(*bytes);
    return value;
}

// Inverse of takeQuoted: escapes each backslash and quote.
std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// Lower-case two-digit bytes joined by commas on one line; the buffer holds a comma, two digits
// and the terminator. Example: bytes 0x0a and 0xff give "0a,ff".
std::string hexList(const std::vector<std::uint8_t>& data) {
    std::string out;
    char buffer[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x", data[i]);
        out += buffer;
    }
    return out;
}

// A string whose bytes end in a zero and hold no zero, CR or LF before it is written quoted
// without that zero, e.g. 'a','b',0 gives "ab". A four-byte dword is written as dword:, binary as
// hex:, and everything else, including strings failing that test, as hex(type):.
std::string formatData(const StoredValue& v) {
    char buffer[32];
    if (v.type == ValueType::String && !v.data.empty() && v.data.back() == 0) {
        std::string_view text(reinterpret_cast<const char*>(v.data.data()), v.data.size() - 1);
        if (text.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos) return quote(text);
    }
    if (v.type == ValueType::Dword && v.data.size() == 4) {
        std::snprintf(buffer, sizeof buffer, "dword:%08x", static_cast<unsigned>(*v.asDword()));
        return buffer;
    }
    if (v.type == ValueType::Binary) return "hex:" + hexList(v.data);
    std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(v.type));
    return buffer + hexList(v.data);
}

// A zero byte, CR or LF could not be written on one line and read back, so such names are refused
// or dropped.
bool representable(std::string_view name) {
    return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

}  // namespace

SettingsTree SettingsTree::parse(std::string_view text) {
    SettingsTree tree;
    // A fixed three-byte prefix at the very start is skipped before the lines are split.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Key* current = nullptr;

    std::vector<std::string_view> lines;
    // Splits on LF only; a last line without LF is kept, and a text ending in LF yields no empty
    // last line.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = trimRight(lines[i]);
        if (line.empty() || line == kHeader || line == kOldHeader) continue;

        // Key line: after '[' there must be at least one character plus the closing ']', so "[]"
        // is dropped; a leading '-' or an unrepresentable name is dropped too.
        if (line.front() == '[') {
            std::string_view name = line.substr(1);
            if (name.size() < 2 || name.back() != ']' || name.front() == '-' ||
                !representable(name)) {
                ++tree.dropped_;
                current = nullptr;  // values below an unreadable key line belong to no known key
                continue;
            }
            name.remove_suffix(1);
            // A key repeated later in the text, in any case, reuses the first entry, so their
            // values merge.
            current = tree.findKey(name);
            if (!current) current = &tree.keys_.emplace_back(Key{std::string(name), {}});
            continue;
        }

        // A long hex value goes on over lines ending in a backslash.
        std::string joined(line);
        // used counts the physical lines this value spans; continuation is followed only while the
        // text ends in a backslash, contains "=hex" and a next line exists, and each next line is
        // trimmed before joining.
        std::size_t used = 1;
        while (!joined.empty() && joined.back() == '\\' && joined.find("=hex") != std::string::npos &&
               i + used < lines.size()) {
            joined.pop_back();
            joined += trimLeft(trimRight(lines[i + used]));
            ++used;
        }
        std::string_view rest = joined;
        std::optional<std::string> name;
        // '@' names the key's default value, stored with an empty name.
        if (!rest.empty() && rest.front() == '@') {
            name = "";
            rest.remove_prefix(1);
        } else {
            name = takeQuoted(rest);
        }
        rest = trimLeft(rest);
        std::optional<StoredValue> value;
        // A value needs a representable name, an '=' after optional blanks, and data that
        // parseData accepts.
        if (name && representable(*name) && !rest.empty() && rest.front() == '=')
            value = parseData(trimLeft(rest.substr(1)));
        // Values before any key line, under a dropped key line, or unparsable count every physical
        // line they spanned.
        if (!current || !value) {
            tree.dropped_ += used;
        } else {
            // A name repeated within one key, in any case, replaces the earlier value but keeps
            // the first spelling.
            auto it = current->values.begin();
            while (it != current->values.end() && !sameName(it->first, *name)) ++it;
            if (it == current->values.end())
                current->values.emplace_back(std::move(*name), std::move(*value));
            else
                it->second = std::move(*value);  // the later line wins, as on import
        }
        // Skips the continuation lines already joined.
        i += used - 1;
    }
    return tree;
}

// A blank line precedes each key, keys without values are still written, and the default value is
// written as @.
std::string SettingsTree::serialize() const {
    std::string out(kHeader);
    out += '\n';
    for (const Key& key : keys_) {
        out += "\n[" + key.name + "]\n";
        for (const auto& [name, value] : key.values)
            out += (name.empty() ? std::string("@") : quote(name)) + "=" + formatData(value) + "\n";
    }
    return out;
}

SettingsTree::Key* SettingsTree::findKey(std::string_view key) {
    for (Key& k : keys_)
        if (sameName(k.name, key)) return &k;
    return nullptr;
}

const SettingsTree::Key* SettingsTree::findKey(std::string_view key) const {
    // Reuses the non-const lookup, which modifies nothing.
    return const_cast<SettingsTree*>(this)->findKey(key);
}

// Also true for a key below: "A\B" matches a stored "a\b\c" but not "a\bc", since the next
// character must be a backslash.
bool SettingsTree::hasKey(std::string_view key) const {
    for (const Key& k : keys_)
        if (sameName(k.name, key) ||
            (k.name.size() > key.size() && startsWithNoCase(k.name, key) && k.name[key.size()] == '\\'))
            return true;
    return false;
}

const StoredValue* SettingsTree::find(std::string_view key, std::string_view name) const {
    const Key* k = findKey(key);
    if (!k) return nullptr;
    for (const auto& [n, value] : k->values)
        if (sameName(n, name)) return &value;
    return nullptr;
}

bool SettingsTree::set(std::string_view key, std::string_view name, StoredValue value) {
    // Refuses what serialize could not write back and parse read again: an empty key, one starting
    // with '-', or a zero byte, CR or LF in key or name.
    if (key.empty() || key.front() == '-' || !representable(key) || !representable(name))
        throw std::invalid_argument("settings: key or value name cannot be stored");
    Key* k = findKey(key);
    if (!k) k = &keys_.emplace_back(Key{std::string(key), {}});
    // A matching name keeps its stored spelling; an equal value returns false so callers can skip
    // writing.
    for (auto& [n, v] : k->values) {
        if (!sameName(n, name)) continue;
        if (v == value) return false;
        v = std::move(value);
        return true;
    }
    k->values.emplace_back(std::string(name), std::move(value));
    return true;
}

// Removes the first matching name; parse and set never keep two names that differ only in case.
bool SettingsTree::erase(std::string_view key, std::string_view name) {
    Key* k = findKey(key);
    if (!k) return false;
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
        if (sameName(it->first, name)) {
            k->values.erase(it);
            return true;
        }
    }
    return false;
}

// Returns a copy, so later edits to the tree do not show in it.
std::vector<std::pair<std::string, StoredValue>> SettingsTree::values(std::string_view key) const {
    const Key* k = findKey(key);
    return k ? k->values : std::vector<std::pair<std::string, StoredValue>>{};
}

}  // namespace platform
