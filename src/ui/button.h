#pragma once
#include "ui/control.h"

namespace ui {

// Push button, check box or radio button: one class, as on the platform, so
// that a class deriving from it (a device-bound button) serves whichever kind
// its template entry names. Check and radio buttons toggle by themselves when
// clicked (the platform's "auto" kinds).
class Button : public Control {
public:
    explicit Button(Kind kind = Kind::PushButton) : Control(kind) {}

    bool IsPushButton() const { return GetKind() == Kind::PushButton; }
    bool IsCheckBox() const { return GetKind() == Kind::CheckBox; }
    bool IsRadioButton() const { return GetKind() == Kind::RadioButton; }

    // 0 unchecked, 1 checked, 2 indeterminate (check boxes); other values
    // count as 1. Push buttons stay 0.
    int GetCheck() const { return m_check; }
    void SetCheck(int state);

protected:
    bool AcceptsKind(Kind kind) const override;
    void ApplyTemplate(const ControlTemplate& tpl) override;

private:
    friend class Dialog;
    int m_check = 0;
};

}  // namespace ui
