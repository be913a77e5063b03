#pragma once
#include <QToolButton>
#include <QWidget>

#include "gui/control_view.h"

namespace gui {

// An up-down control: two small arrow buttons; a press goes to
// Dialog::PressSpin (the page hears the step before the position moves).
class SpinView : public ControlView {
public:
    SpinView(ui::Control& control, DialogView& dialog);
    void place(const DialogUnits& units) override;

protected:
    void sync(ui::Change what, int index) override;

private:
    QWidget* m_box;
    QToolButton* m_up;
    QToolButton* m_down;
};

}  // namespace gui
