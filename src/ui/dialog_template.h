#pragma once
#include <string>
#include <vector>

#include "ui/control_template.h"

namespace ui {

// A dialog as data: its controls in window order (the order of tabbing and of
// the radio walk), geometry in dialog units.
struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0;
    int height = 0;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* Find(int controlId) const {
        for (const auto& c : controls)
            if (c.id == controlId) return &c;
        return nullptr;
    }
};

}  // namespace ui
