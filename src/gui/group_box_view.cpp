/*
 * Shows a group box as a QGroupBox that takes no focus, lets mouse input pass through and is
 * lowered below its sibling widgets. Text changes set its title; every other change goes to the
 * base view.
 */
#include "gui/group_box_view.h"

#include "gui/dialog_view.h"
#include "gui/text_conversion.h"

namespace gui {

GroupBoxView::GroupBoxView(ui::Control& control, DialogView& dialog)
    : ControlView(control, dialog), m_box(new QGroupBox(&dialog)) {
    m_box->setFocusPolicy(Qt::NoFocus);
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_box->lower();
    setWidget(m_box);
}

void GroupBoxView::sync(ui::Change what, int index) {
    if (what == ui::Change::Text)
        m_box->setTitle(toQt(this->control().GetWindowText()));
    else
        ControlView::sync(what, index);
}

}  // namespace gui
