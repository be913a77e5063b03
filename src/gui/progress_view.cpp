/*
 * Shows a ui::ProgressBar control as a QProgressBar that has no text and never takes focus. sync
 * turns the model's style and range changes into the bar's orientation, range and value, and hands
 * every other change, and any control that is not a ui::ProgressBar, back to ControlView.
 */
#include "gui/progress_view.h"

#include "gui/dialog_view.h"
#include "ui/progress_bar.h"

namespace gui {

ProgressView::ProgressView(ui::Control& control, DialogView& dialog)
    : ControlView(control, dialog), m_bar(new QProgressBar(&dialog)) {
    m_bar->setTextVisible(false);
    m_bar->setFocusPolicy(Qt::NoFocus);
    setWidget(m_bar);
}

void ProgressView::sync(ui::Change what, int index) {
    auto* bar = dynamic_cast<ui::ProgressBar*>(&control());
    if (!bar) return ControlView::sync(what, index);
    switch (what) {
        case ui::Change::Style:
            m_bar->setOrientation(control().HasStyle(ui::Style::Vertical) ? Qt::Vertical : Qt::Horizontal);
            break;
        // Range and Position changes both set the range and the value together, so either change
        // alone brings the bar fully in line with the model.
        case ui::Change::Range:
        case ui::Change::Position:
            // An empty range (a page without controls) is an empty bar, not
            // Qt's busy indicator.
            if (bar->GetUpper() <= bar->GetLower()) {
                m_bar->setRange(0, 1);
                m_bar->setValue(0);
            } else {
                // Example: lower 0, upper 200 and pos 50 give a bar a quarter full.
                m_bar->setRange(bar->GetLower(), bar->GetUpper());
                m_bar->setValue(bar->GetPos());
            }
            break;
        default: ControlView::sync(what, index); break;
    }
}

}  // namespace gui
