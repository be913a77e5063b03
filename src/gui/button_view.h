#pragma once
#include <QAbstractButton>

#include "gui/control_view.h"

namespace gui {

// Push button, check box or radio button. Checks are the model's: a click
// goes to Dialog::Click and the widget then shows the model's state, so radio
// groups follow the dialog's window order, not Qt's parent grouping.
class ButtonView : public ControlView {
public:
    ButtonView(ui::Control& control, DialogView& dialog);
    void place(const DialogUnits& units) override;

protected:
    void sync(ui::Change what, int index) override;

private:
    QAbstractButton* m_button;
};

}  // namespace gui
