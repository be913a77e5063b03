#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/stored_value.h"

namespace platform {

// The content of a settings store file in the registry-export form:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Quorvane\VokaraPro]
//   "LocalPortDw"=dword:00000003
//   "LocalPortStr"="FT232R USB UART (ttyUSB0) (COM3)"
//
// Keys are full paths including the root, as between the brackets. Key and
// value names compare without regard to ASCII case, as in the registry, and
// keep the case they were stored with. Texts are single bytes (Latin-1) with
// `\` and `"` escaped; a text that this form cannot carry (no terminating
// zero, a zero or a line break inside) is written as hex(1):.., numbers as
// dword:xxxxxxxx, other bytes as hex:.. or hex(type):..
class SettingsTree {
public:
    // Reads what is sound and skips the rest: a line that is neither the
    // header, blank, a key nor a value of a key counts in droppedLines().
    static SettingsTree parse(std::string_view text);
    std::string serialize() const;

    // Lines of the parsed text that serialize() would not write back.
    std::size_t droppedLines() const { return dropped_; }

    // True when the key or a key below it is present.
    bool hasKey(std::string_view key) const;
    const StoredValue* find(std::string_view key, std::string_view name) const;
    // Stores the value, creating the key; false when the same value was stored already.
    bool set(std::string_view key, std::string_view name, StoredValue value);
    bool erase(std::string_view key, std::string_view name);
    // The values of one key in stored order (empty when the key is absent).
    std::vector<std::pair<std::string, StoredValue>> values(std::string_view key) const;

private:
    struct Key {
        std::string name;
        std::vector<std::pair<std::string, StoredValue>> values;
    };
    Key* findKey(std::string_view key);
    const Key* findKey(std::string_view key) const;

    std::vector<Key> keys_;
    std::size_t dropped_ = 0;
};

}  // namespace platform
