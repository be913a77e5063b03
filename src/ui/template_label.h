#pragma once
#include <string>
#include <vector>

#include "ui/control_template.h"

namespace ui {

// Where a template puts a one-line label beside a field: on the field's row,
// this far below the row's top, this tall (dialog units). The Qt front end
// centres it on its field, which is taller there.
inline constexpr int kLabelDrop = 2;
inline constexpr int kLabelHeight = 8;

// Appends a one-line label beside a field whose row starts at `rowY`. Add the
// field right after it: a label names the next control in window order
// (ui::LabelRule).
inline void Label(std::vector<ControlTemplate>& controls, std::string text, int x, int rowY, int w,
                  unsigned style = 0, int id = IDC_STATIC) {
    controls.push_back({Kind::StaticText, id, std::move(text), x, rowY + kLabelDrop, w, kLabelHeight, style});
}

}  // namespace ui
