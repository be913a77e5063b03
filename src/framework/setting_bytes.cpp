/*
 * Builds the stored bytes of setting values from their shown text, choosing the form by each row's
 * kind and encoding, and collects a whole table's bytes keyed by wire id.
 */
#include "framework/setting_bytes.h"

#include <algorithm>
#include <charconv>

#include "framework/combo_box_dv.h"

namespace setting_bytes {
namespace {

unsigned Number(std::string_view text) {
    unsigned n = 0;
    // A failed parse leaves n at 0, so "" and "x1" give 0 while "12ab" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

}  // namespace

Bytes Text(std::string_view text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

Bytes Word(std::uint16_t value) { return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)}; }

Bytes Code(char letter, std::uint8_t number) { return {static_cast<std::uint8_t>(letter), number}; }

Bytes Field(std::string_view text, std::size_t size) {
    Bytes bytes(size, 0);
    // Size 0 copies nothing; size 5 turns "abcdef" into "abcd" and one NUL.
    std::copy_n(text.begin(), std::min(text.size(), size ? size - 1 : 0), bytes.begin());
    return bytes;
}

Bytes Encode(const SettingRow& row, std::string_view value) {
    // Text choices take the combo box's fixed field instead of a NUL-ended text.
    if (row.kind == SettingRow::Kind::Choice && row.encoding == SettingRow::Encoding::Text)
        return Field(value, CComboBoxDv::kFieldSize);
    switch (row.encoding) {
        case SettingRow::Encoding::Word: return Word(static_cast<std::uint16_t>(Number(value)));
        case SettingRow::Encoding::Code:
            // The first character is the letter and the rest its number: "B007" gives {'B', 7}.
            return value.empty() ? Code(0, 0) : Code(value[0], static_cast<std::uint8_t>(Number(value.substr(1))));
        default: return Text(value);
    }
}

std::map<std::uint16_t, Bytes> Encode(std::span<const SettingRow> rows, const std::map<int, std::string_view>& values) {
    return Encode(rows, values, [](const SettingRow& row, std::string_view value) { return Encode(row, value); });
}

std::map<std::uint16_t, Bytes> Encode(std::span<const SettingRow> rows, const std::map<int, std::string_view>& values,
                                      const Encoder& encode) {
    std::map<std::uint16_t, Bytes> encoded;
    for (const SettingRow& row : rows) {
        const auto value = values.find(row.id);
        // Rows sharing a wire id overwrite one another, the later row winning.
        encoded[WireId(row)] = encode(row, value != values.end() ? value->second : row.start);
    }
    return encoded;
}

}  // namespace setting_bytes
