/*
 * Shows a dialog's context menu on a right-click on its view. The event filter builds a QMenu from
 * the dialog's menu items and runs it. The command id of the chosen action goes to ChooseMenuItem.
 */
#include "gui/context_menu.h"

#include <QContextMenuEvent>
#include <QPointer>

#include "gui/dialog_view.h"
#include "gui/text_conversion.h"

namespace gui {

ContextMenu::ContextMenu(DialogView& view) : QObject(&view), m_view(view) { view.installEventFilter(this); }

std::unique_ptr<QMenu> ContextMenu::build(const ui::Dialog& dialog, QWidget* parent) {
    const std::vector<ui::MenuItem> items = dialog.GetContextMenu();
    // An empty list or a disabled dialog yields no menu; the filter then lets the event pass on.
    if (items.empty() || !dialog.IsWindowEnabled()) return nullptr;
    auto menu = std::make_unique<QMenu>(parent);
    for (const ui::MenuItem& item : items) {
        QAction* action = menu->addAction(toQt(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
    }
    return menu;
}

bool ContextMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_view || event->type() != QEvent::ContextMenu) return false;
    std::unique_ptr<QMenu> menu = build(m_view.dialog(), nullptr);
    if (!menu) return false;
    // exec runs a nested event loop, during which the view can be destroyed. The QPointer tells
    // whether the view still exists before the dialog is reached through it.
    QPointer<DialogView> view(&m_view);
    QAction* chosen = menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    if (chosen && view) view->dialog().ChooseMenuItem(chosen->data().toInt());
    // True consumes the event once the menu has been shown, whether or not an entry was chosen.
    return true;
}

}  // namespace gui
