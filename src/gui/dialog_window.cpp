/*
 * Puts a dialog's view in a QDialog that keeps the template size and takes the dialog's caption as
 * its title. Every way of closing the window (Escape, close box) is handed to the model's Close.
 */
#include "gui/dialog_window.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "gui/dialog_view.h"
#include "gui/text_conversion.h"
#include "ui/requests.h"

namespace gui {

DialogWindow::DialogWindow(ui::Dialog& dialog, DialogView* view, QWidget* parent)
    : QDialog(parent), m_dialog(dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // dialogs keep their template size
    layout->addWidget(view);
    view->setFrame(this);
    const std::string caption = dialog.GetWindowText();
    setWindowTitle(toQt(caption.empty() ? ui::ApplicationName() : caption));
    if (dialog.IsModal()) setWindowModality(Qt::ApplicationModal);
}

void DialogWindow::reject() { m_dialog.Close(); }

void DialogWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open, so only the model's Close can end the dialog.
    event->ignore();
    m_dialog.Close();
}

}  // namespace gui
