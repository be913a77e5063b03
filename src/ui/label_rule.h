#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "ui/control_template.h"
#include "ui/ui_types.h"

namespace ui {

class Control;

// The one rule that ties a label (a static text) to its control, for every
// front end and for the pages' own labels (show, diff, messages): a label
// names the next control in window order. It names nothing when that is
// another label (a text without an id; a text with one shows a value, which a
// label may name), a picture, a lamp or a group box (a group's frame says
// what it holds, and a label never reaches into one), or when it is the last
// control. So a template puts every label right before its control, and a
// heading, or a unit after its field, is no one's label.
class LabelRule {
public:
    // What the rule looks at of each control of a dialog, in window order.
    struct Item {
        Kind kind = Kind::StaticText;
        int id = IDC_STATIC;
    };
    static std::vector<Item> Items(std::span<const ControlTemplate> controls);
    static std::vector<Item> Items(std::span<Control* const> controls);

    // The index of the control the label at `label` names, if any.
    static std::optional<std::size_t> ControlOf(std::span<const Item> items, std::size_t label);
    // The index of the label naming the control at `control`, if any.
    static std::optional<std::size_t> LabelOf(std::span<const Item> items, std::size_t control);
};

}  // namespace ui
