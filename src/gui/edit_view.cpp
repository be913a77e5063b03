/*
 * Shows an edit control in a QLineEdit, or in a QPlainTextEdit when it has the MultiLine style;
 * the choice is made once, in the constructor. The user's typing goes to the dialog's EditText,
 * and the widget is then rewritten to the text the model kept. sync copies the model's text,
 * read-only state, alignment and scroll requests into the widget. m_updating is set around the
 * view's own writes, so they are not reported as user edits.
 */
#include "gui/edit_view.h"

#include <QScrollBar>

#include "gui/dialog_units.h"
#include "gui/dialog_view.h"
#include "gui/text_conversion.h"
#include "ui/dialog.h"
#include "ui/edit.h"

namespace gui {

EditView::EditView(ui::Control& control, DialogView& dialog) : ControlView(control, dialog) {
    if (control.HasStyle(ui::Style::MultiLine)) {
        m_multi = new QPlainTextEdit(&dialog);
        m_multi->setTabChangesFocus(true);
        // textChanged also fires when setPlainText is called, which is why m_updating is checked
        // here; QLineEdit's textEdited fires only for user input and needs no check.
        QObject::connect(m_multi, &QPlainTextEdit::textChanged, m_multi, [this] {
            if (!m_updating) userEdited(m_multi->toPlainText());
        });
        setWidget(m_multi);
    } else {
        m_line = new QLineEdit(&dialog);
        QObject::connect(m_line, &QLineEdit::textEdited, m_line, [this](const QString& text) { userEdited(text); });
        setWidget(m_line);
    }
}

void EditView::userEdited(const QString& text) {
    const bool multi = m_multi != nullptr;
    std::optional<std::string> accepted = this->dialog().EditText(id(), multi ? fromQtLines(text) : fromQt(text));
    // The model may have refused or trimmed the edit (filter, limit): show its text.
    const QString shown = toQtLines(accepted ? *accepted : this->control().GetWindowText());
    // When the model kept the text as typed, the widget is not touched, so the cursor stays where
    // the user put it.
    if (shown == text) return;
    m_updating = true;
    if (m_line) {
        // The old cursor position is clamped to the new length: typing at position 8 into a field
        // trimmed to 5 characters leaves the cursor at 5.
        int cursor = qMin(m_line->cursorPosition(), static_cast<int>(shown.size()));
        m_line->setText(shown);
        m_line->setCursorPosition(cursor);
    } else {
        m_multi->setPlainText(shown);
        // setPlainText does not keep the cursor position, so the cursor is moved to the end.
        m_multi->moveCursor(QTextCursor::End);
    }
    m_updating = false;
}

void EditView::place(const DialogUnits& units) {
    QRect r = units.rect(control().GetRect());
    // A single-line field is never made shorter than Qt's minimum height for the current style,
    // even when the template rectangle is shorter.
    if (m_line) r.setHeight(qMax(r.height(), m_line->minimumSizeHint().height()));
    widget()->setGeometry(r);
}

void EditView::sync(ui::Change what, int index) {
    switch (what) {
        case ui::Change::Text: {
            const QString text = toQtLines(this->control().GetWindowText());
            if (m_line && m_line->text() != text) m_line->setText(text);
            if (m_multi && m_multi->toPlainText() != text) m_multi->setPlainText(text);
            break;
        }
        case ui::Change::Style:
        case ui::Change::Limits: {
            const bool readOnly = control().HasStyle(ui::Style::ReadOnly);
            Qt::Alignment align = control().HasStyle(ui::Style::AlignCenter)  ? Qt::AlignHCenter
                                  : control().HasStyle(ui::Style::AlignRight) ? Qt::AlignRight
                                                                              : Qt::AlignLeft;
            if (m_line) {
                m_line->setReadOnly(readOnly);
                m_line->setAlignment(align | Qt::AlignVCenter);
                // No maxLength: Qt would cut the program's own texts too; the
                // model's limit applies to what the user enters (EditText).
            } else {
                m_multi->setReadOnly(readOnly);
                m_multi->setVerticalScrollBarPolicy(control().HasStyle(ui::Style::VScroll) ? Qt::ScrollBarAsNeeded
                                                                                           : Qt::ScrollBarAlwaysOff);
            }
            break;
        }
        case ui::Change::Scroll:
            // A Scroll change jumps to the bottom of a multi-line edit, showing its latest lines;
            // single-line edits ignore it.
            if (m_multi) m_multi->verticalScrollBar()->setValue(m_multi->verticalScrollBar()->maximum());
            break;
        default: ControlView::sync(what, index); break;
    }
}

}  // namespace gui
