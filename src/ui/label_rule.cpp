/*
 * Applies the label rule to a dialog's controls after Items reduces either templates or live
 * controls to kind and id, so both give the same answer.
 */
#include "ui/label_rule.h"

#include "ui/control.h"

namespace ui {

std::vector<LabelRule::Item> LabelRule::Items(std::span<const ControlTemplate> controls) {
    std::vector<Item> items;
    items.reserve(controls.size());
    for (const ControlTemplate& c : controls) items.push_back({c.kind, c.id});
    return items;
}

std::vector<LabelRule::Item> LabelRule::Items(std::span<Control* const> controls) {
    std::vector<Item> items;
    items.reserve(controls.size());
    for (const Control* c : controls) items.push_back({c->GetKind(), c->GetDlgCtrlID()});
    return items;
}

std::optional<std::size_t> LabelRule::ControlOf(std::span<const Item> items, std::size_t label) {
    // Example: [label, edit] gives ControlOf(0) = 1; a label followed by an id-less static text,
    // or a label that is last, gives none.
    if (label + 1 >= items.size() || items[label].kind != Kind::StaticText) return std::nullopt;
    const Item& next = items[label + 1];
    switch (next.kind) {
        case Kind::StaticText:
            if (next.id == IDC_STATIC) return std::nullopt;
            return label + 1;
        case Kind::GroupBox:
        case Kind::Picture:
        case Kind::StatusLed: return std::nullopt;
        default: return label + 1;
    }
}

std::optional<std::size_t> LabelRule::LabelOf(std::span<const Item> items, std::size_t control) {
    // LabelOf asks ControlOf about the preceding item, so the two always agree; the first control
    // has no label.
    if (control == 0 || ControlOf(items, control - 1) != control) return std::nullopt;
    return control - 1;
}

}  // namespace ui
