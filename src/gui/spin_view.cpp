/*
 * Shows a spin control as a box with two auto-repeating arrow buttons that take no focus. Unless
 * m_updating is set, each click goes to the dialog's PressSpin with the control id and the
 * direction. place splits the box by the Horizontal style, and sync re-arrows and re-places it
 * when the style changes.
 */
#include "gui/spin_view.h"

#include "gui/dialog_units.h"
#include "gui/dialog_view.h"
#include "ui/dialog.h"

namespace gui {

SpinView::SpinView(ui::Control& control, DialogView& dialog)
    : ControlView(control, dialog), m_box(new QWidget(&dialog)), m_up(new QToolButton(m_box)), m_down(new QToolButton(m_box)) {
    m_box->setFocusPolicy(Qt::NoFocus);
    for (QToolButton* b : {m_up, m_down}) {
        // Holding a button repeats its clicked signal, and each repeat is a separate PressSpin.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        const bool up = b == m_up;
        QObject::connect(b, &QToolButton::clicked, b, [this, up] {
            if (!m_updating) this->dialog().PressSpin(id(), up);
        });
    }
    setWidget(m_box);
}

void SpinView::place(const DialogUnits& units) {
    QRect r = units.rect(control().GetRect());
    m_box->setGeometry(r);
    if (control().HasStyle(ui::Style::Horizontal)) {
        // Horizontal puts down on the left and up on the right. An odd width of 15 gives 7 and 8
        // pixels.
        int half = r.width() / 2;
        m_down->setGeometry(0, 0, half, r.height());
        m_up->setGeometry(half, 0, r.width() - half, r.height());
    } else {
        int half = r.height() / 2;
        m_up->setGeometry(0, 0, r.width(), half);
        m_down->setGeometry(0, half, r.width(), r.height() - half);
    }
}

void SpinView::sync(ui::Change what, int index) {
    // Only a style change is handled here. Every other change goes to ControlView::sync.
    if (what == ui::Change::Style) {
        const bool horizontal = control().HasStyle(ui::Style::Horizontal);
        m_up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
        m_down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
        place(dialogView().units());
        return;
    }
    ControlView::sync(what, index);
}

}  // namespace gui
