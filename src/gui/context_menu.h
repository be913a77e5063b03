#pragma once
#include <QMenu>
#include <QObject>
#include <memory>

#include "ui/dialog.h"

namespace gui {

class DialogView;

// A dialog's context menu (ui::Dialog::GetContextMenu) on a right-click on
// its view's background: the entry chosen goes to Dialog::ChooseMenuItem.
// Fields and lists keep their own menus.
class ContextMenu : public QObject {
public:
    // Watches `view`; owned by it.
    explicit ContextMenu(DialogView& view);

    // The dialog's menu as Qt shows it; null when it has none or cannot take
    // input now. Each action carries its command id.
    static std::unique_ptr<QMenu> build(const ui::Dialog& dialog, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogView& m_view;
};

}  // namespace gui
