#pragma once
#include <string>
#include <vector>

#include "ui/file_filter.h"

namespace ui {

class Dialog;

// Options with the platform's values.
inline constexpr unsigned OFN_READONLY = 0x1;
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
inline constexpr unsigned OFN_HIDEREADONLY = 0x4;
inline constexpr unsigned OFN_NOCHANGEDIR = 0x8;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

// One open or save file dialog. The front end answers with the chosen path
// (the default extension added when the name has none) or empty on cancel.
struct FileDialogRequest {
    bool open = true;               // false: save
    std::string filter;             // "Text|*.ext|All Files (*.*)|*.*||"
    std::string defaultExtension;   // without the dot; may be empty
    std::string fileName;           // initial name or path
    unsigned flags = 0;             // OFN_* bits
    std::string title;              // empty: "Open" / "Save As"
    Dialog* owner = nullptr;

    std::vector<FileFilter> Filters() const { return FileFilter::Parse(filter); }
    bool OverwritePrompt() const { return (flags & OFN_OVERWRITEPROMPT) != 0; }
    bool FileMustExist() const { return (flags & OFN_FILEMUSTEXIST) != 0; }
};

}  // namespace ui
