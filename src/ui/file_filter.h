#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// One entry of a file dialog's filter list.
struct FileFilter {
    std::string description;            // "Text Files (*.txt)"
    std::vector<std::string> patterns;  // {"*.txt", "*.log"}

    // Parses the platform's form "Text|*.txt;*.log|All Files (*.*)|*.*||".
    // An entry without a pattern part is dropped; empty input gives no entries.
    static std::vector<FileFilter> Parse(std::string_view filter);
    // The name with `extension` (no dot) added when its last path component
    // has none, as the platform's file dialog does with its default extension.
    static std::string WithDefaultExtension(std::string_view path, std::string_view extension);
};

}  // namespace ui
