// libFuzzer target: the settings store's reader (the registry export form).
// What it keeps must write out and read back the same, without a dropped line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/settings_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::SettingsTree tree = platform::SettingsTree::parse(text);
    const std::string written = tree.serialize();
    const platform::SettingsTree again = platform::SettingsTree::parse(written);
    if (again.droppedLines() != 0 || again.serialize() != written) std::abort();
    return 0;
}
