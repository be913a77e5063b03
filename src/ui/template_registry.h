#pragma once
#include <vector>

#include "ui/dialog_template.h"

namespace ui {

// Process-wide table of dialog templates by id. Each dialog class registers its
// template (a dialog constructed from a template does it itself); the front
// end's --screenshot renders every entry.
class TemplateRegistry {
public:
    // Stores `tpl`, replacing a template of the same id. Returns true, so a
    // registration can initialise a static bool.
    static bool Register(DialogTemplate tpl);
    static const DialogTemplate* Find(int id);
    static std::vector<const DialogTemplate*> All();  // ascending id
};

}  // namespace ui
