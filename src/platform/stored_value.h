#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The type codes of registry values; other codes read from a file are kept
// as they are.
enum class ValueType : std::uint32_t { String = 1, Binary = 3, Dword = 4 };

// One value of the settings store: its type and its bytes exactly as stored.
// A text is kept with its terminating zero, a 32-bit number as 4 bytes, low
// byte first.
struct StoredValue {
    ValueType type = ValueType::Binary;
    std::vector<std::uint8_t> data;

    static StoredValue fromString(std::string_view text) {
        StoredValue v{ValueType::String, std::vector<std::uint8_t>(text.begin(), text.end())};
        v.data.push_back(0);
        return v;
    }
    static StoredValue fromDword(std::uint32_t n) {
        return {ValueType::Dword,
                {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)}};
    }
    // The text up to the first zero, if this is a text value.
    std::optional<std::string> asString() const {
        if (type != ValueType::String) return std::nullopt;
        std::string text(data.begin(), data.end());
        return text.substr(0, text.find('\0'));
    }
    std::optional<std::uint32_t> asDword() const {
        if (type != ValueType::Dword || data.size() != 4) return std::nullopt;
        return std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 |
               std::uint32_t(data[3]) << 24;
    }
    bool operator==(const StoredValue&) const = default;
};

}  // namespace platform
