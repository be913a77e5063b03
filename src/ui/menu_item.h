#pragma once
#include <string>

namespace ui {

// One entry of a dialog's context menu: the command id the dialog gets in
// OnCommand, and the text ('&' marks the access key).
struct MenuItem {
    int id = 0;
    std::string text;
    bool enabled = true;
};

}  // namespace ui
