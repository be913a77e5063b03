#pragma once
#include <QLabel>

#include "gui/control_view.h"

namespace gui {

// Static text, picture and status LED: a QLabel. A text's mnemonic focuses
// the next control in window order, as on the platform.
class LabelView : public ControlView {
public:
    // A static text at least this tall in its template (dialog units) has room
    // for a second line: it wraps, and is no one-line label beside a field.
    static constexpr int kWrapHeight = 14;

    LabelView(ui::Control& control, DialogView& dialog);
    void place(const DialogUnits& units) override;
    // The control a text's mnemonic moves the focus to.
    void setBuddy(QWidget* buddy);

protected:
    void sync(ui::Change what, int index) override;

private:
    void showPicture(const QRect& area);
    QLabel* m_label;
};

}  // namespace gui
