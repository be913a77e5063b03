/*
 * Creates the Qt button for a control's kind and keeps it in step with the model. A user click
 * goes to the dialog's Click, and the view then reads the check state back from the model. That
 * way a refused click, or a click that moves a group's check, shows what the model holds. sync
 * maps the model's text, default and three-state styles and check state onto the widget, and
 * leaves every other change to ControlView.
 */
#include "gui/button_view.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "gui/dialog_units.h"
#include "gui/dialog_view.h"
#include "gui/text_conversion.h"
#include "ui/button.h"
#include "ui/dialog.h"

namespace gui {
namespace {
QAbstractButton* makeButton(ui::Kind kind, QWidget* parent) {
    switch (kind) {
        case ui::Kind::CheckBox: return new QCheckBox(parent);
        case ui::Kind::RadioButton: {
            auto* radio = new QRadioButton(parent);
            // With Qt's auto-exclusion on, Qt would uncheck siblings by itself. It is off here, so
            // only the model's Click decides which button of a group is checked.
            radio->setAutoExclusive(false);
            return radio;
        }
        default: {
            auto* push = new QPushButton(parent);
            push->setAutoDefault(false);  // Enter is the dialog's: its default button
            return push;
        }
    }
}
}  // namespace

ButtonView::ButtonView(ui::Control& control, DialogView& dialog)
    : ControlView(control, dialog), m_button(makeButton(control.GetKind(), &dialog)) {
    QObject::connect(m_button, &QAbstractButton::clicked, m_button, [this] {
        // A clicked signal raised while the view writes into the widget is not user input and is
        // dropped.
        if (m_updating) return;
        this->dialog().Click(id());
        // Show what the model decided (a refused click leaves it as it was).
        m_updating = true;
        // -1 names no single item; the Check sync reads the model's whole check state anew.
        sync(ui::Change::Check, -1);
        m_updating = false;
    });
    setWidget(m_button);
}

void ButtonView::place(const DialogUnits& units) {
    QRect r = units.rect(control().GetRect());
    // A push button is never shorter than Qt's minimum hint, so a template height smaller than the
    // style needs does not clip its text. Other kinds keep the template rectangle.
    if (control().GetKind() == ui::Kind::PushButton) r.setHeight(qMax(r.height(), m_button->minimumSizeHint().height()));
    m_button->setGeometry(r);
}

void ButtonView::sync(ui::Change what, int index) {
    auto* model = dynamic_cast<ui::Button*>(&control());
    switch (what) {
        case ui::Change::Text: m_button->setText(toQt(this->control().GetWindowText())); break;
        case ui::Change::Style:
            if (auto* push = qobject_cast<QPushButton*>(m_button))
                push->setDefault(control().HasStyle(ui::Style::DefaultButton));
            if (auto* check = qobject_cast<QCheckBox*>(m_button))
                check->setTristate(control().HasStyle(ui::Style::ThreeState));
            break;
        case ui::Change::Check:
            // A control that is not a ui::Button has no check state to show.
            if (!model) break;
            if (auto* check = qobject_cast<QCheckBox*>(m_button)) {
                int state = model->GetCheck();
                // The model's state maps as 0 to unchecked, 2 to partially checked and any other
                // value to checked; for example, 1 shows as Checked.
                check->setCheckState(state == 0 ? Qt::Unchecked : state == 2 ? Qt::PartiallyChecked : Qt::Checked);
            } else if (m_button->isCheckable()) {
                // A checkable radio button shows any non-zero state as checked. A plain push
                // button is not checkable and is left alone.
                m_button->setChecked(model->GetCheck() != 0);
            }
            break;
        default: ControlView::sync(what, index); break;
    }
}

}  // namespace gui
