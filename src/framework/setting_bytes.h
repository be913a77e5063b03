#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/setting_row.h"

// The bytes of settings as they travel and as settings files store them: the
// one set of encoders for twins and tests.
namespace setting_bytes {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(std::string_view text);           // the characters and a NUL
Bytes Word(std::uint16_t value);             // low byte first
Bytes Code(char letter, std::uint8_t number);  // a receiving-centre code
Bytes Field(std::string_view text, std::size_t size);  // NUL-padded to size, the last byte NUL

// The bytes of `row` holding `value` as the field shows it ("0800223344",
// "12", "B007"; Word settings: the number, "" being 0).
Bytes Encode(const SettingRow& row, std::string_view value);

// The id a row travels under.
inline std::uint16_t WireId(const SettingRow& row) {
    return row.param == CBoundValue::kUseControlId ? static_cast<std::uint16_t>(row.id) : row.param;
}

// Every row's bytes by wire id: the value of `values` where it names the
// control id, else the row's start value (a twin's factory contents).
std::map<std::uint16_t, Bytes> Encode(std::span<const SettingRow> rows, const std::map<int, std::string_view>& values);

// The same with a product's own byte form, for a device that keeps its
// settings otherwise than the generic transfer moves them.
using Encoder = std::function<Bytes(const SettingRow& row, std::string_view value)>;
std::map<std::uint16_t, Bytes> Encode(std::span<const SettingRow> rows, const std::map<int, std::string_view>& values,
                                      const Encoder& encode);

}  // namespace setting_bytes
