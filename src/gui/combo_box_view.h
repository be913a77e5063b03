#pragma once
#include <QComboBox>

#include "gui/control_view.h"

namespace gui {

// A combo box: a drop-down list or an editable box. A pick goes to
// Dialog::SelectItem, typing in an editable box to Dialog::EditText.
class ComboBoxView : public ControlView {
public:
    ComboBoxView(ui::Control& control, DialogView& dialog);
    void place(const DialogUnits& units) override;

protected:
    void sync(ui::Change what, int index) override;

private:
    QComboBox* m_combo;
};

}  // namespace gui
