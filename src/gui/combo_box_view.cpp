/*
 * Creates a QComboBox for a combo control and binds it both ways. A pick goes to the dialog's
 * SelectItem, and the selection and text are then re-read from the model. Typing in an editable
 * box goes to EditText, and the line shows whatever text the model kept. sync rebuilds the list on
 * item changes and updates the selection and edit text from the model. A control that is not a
 * ui::ComboBox is handled by ControlView.
 */
#include "gui/combo_box_view.h"

#include <QLineEdit>

#include "gui/dialog_units.h"
#include "gui/dialog_view.h"
#include "gui/text_conversion.h"
#include "ui/combo_box.h"
#include "ui/dialog.h"

namespace gui {

ComboBoxView::ComboBoxView(ui::Control& control, DialogView& dialog)
    : ControlView(control, dialog), m_combo(new QComboBox(&dialog)) {
    // Only the DropDownList style makes a pick-only list; every other combo gets an editable line.
    const bool editable = !control.HasStyle(ui::Style::DropDownList);
    m_combo->setEditable(editable);
    // Typed text never becomes a new entry, so the entry list stays the model's own.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Qt emits activated only for user picks, not for setCurrentIndex. The m_updating check covers
    // writes the view makes while handling the pick.
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int index) {
        if (m_updating) return;
        this->dialog().SelectItem(id(), index);
        m_updating = true;
        // After the model decides, the view re-reads both the selection and the text, since a pick
        // can change an editable box's text too.
        sync(ui::Change::Selection, -1);
        sync(ui::Change::Text, -1);
        m_updating = false;
    });
    if (editable) {
        // textEdited fires only for user typing, not for setEditText, so this handler needs no
        // m_updating check.
        QObject::connect(m_combo->lineEdit(), &QLineEdit::textEdited, m_combo, [this](const QString& text) {
            // The model may accept the typed text, return an altered text, or refuse it (nullopt).
            // When it refuses, the control's current text is shown again.
            std::optional<std::string> accepted = this->dialog().EditText(id(), fromQt(text));
            const QString shown = toQt(accepted ? *accepted : this->control().GetWindowText());
            // When the model kept the text exactly as typed, the line is left untouched.
            if (shown == text) return;
            m_updating = true;
            m_combo->setEditText(shown);
            m_updating = false;
        });
    }
    setWidget(m_combo);
}

void ComboBoxView::place(const DialogUnits& units) {
    // The template's height includes the dropped list; the box keeps its own.
    QRect r = units.rect(control().GetRect());
    // The template's height would size the box to its dropped list, so the height comes from Qt's
    // own size hint.
    r.setHeight(m_combo->sizeHint().height());
    m_combo->setGeometry(r);
}

void ComboBoxView::sync(ui::Change what, int index) {
    auto* combo = dynamic_cast<ui::ComboBox*>(&control());
    if (!combo) return ControlView::sync(what, index);
    switch (what) {
        case ui::Change::Items:
        case ui::Change::Item: {
            QStringList items;
            for (int i = 0; i < combo->GetCount(); ++i) items << toQt(combo->GetLBText(i));
            // clear() drops the selection and the edit text along with the entries, so both are
            // restored from the model after the list is rebuilt.
            m_combo->clear();
            m_combo->addItems(items);
            m_combo->setCurrentIndex(combo->GetCurSel());
            if (m_combo->isEditable()) m_combo->setEditText(toQt(combo->GetWindowText()));
            break;
        }
        case ui::Change::Selection:
            m_combo->setCurrentIndex(combo->GetCurSel());
            if (m_combo->isEditable()) m_combo->setEditText(toQt(combo->GetWindowText()));
            break;
        case ui::Change::Text:
            // The text is written only when it differs from what the box already shows.
            if (m_combo->isEditable() && m_combo->currentText() != toQt(combo->GetWindowText()))
                m_combo->setEditText(toQt(combo->GetWindowText()));
            break;
        default: ControlView::sync(what, index); break;
    }
}

}  // namespace gui
