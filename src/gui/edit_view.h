#pragma once
#include <QLineEdit>
#include <QPlainTextEdit>

#include "gui/control_view.h"

namespace gui {

// An edit: QLineEdit, or QPlainTextEdit for multi-line fields. The user's
// edits go through Dialog::EditText, so the control's filter and length limit
// decide what stays; the widget then shows the accepted text.
class EditView : public ControlView {
public:
    EditView(ui::Control& control, DialogView& dialog);
    void place(const DialogUnits& units) override;

protected:
    void sync(ui::Change what, int index) override;

private:
    void userEdited(const QString& text);

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
};

}  // namespace gui
