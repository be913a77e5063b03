#include "ui/button.h"

namespace ui {

void Button::SetCheck(int state) {
    if (IsPushButton()) return;
    // Any other non-zero state reads as checked; a radio button has no third state.
    if (state < 0 || state > 2 || (state == 2 && IsRadioButton())) state = 1;
    if (m_check == state) return;
    m_check = state;
    Changed(Change::Check);
}

bool Button::AcceptsKind(Kind kind) const {
    return kind == Kind::PushButton || kind == Kind::CheckBox || kind == Kind::RadioButton;
}

void Button::ApplyTemplate(const ControlTemplate& tpl) {
    Control::ApplyTemplate(tpl);
    SetKind(tpl.kind);
    m_check = 0;
}

}  // namespace ui
