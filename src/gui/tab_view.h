#pragma once
#include <QPointer>
#include <QTabWidget>
#include <vector>

#include "gui/control_view.h"

namespace gui {

// A tab control: a QTabWidget whose tab i holds the i-th dialog created with
// this control as its host (how the main window adds its pages). The model
// decides what is shown: a tab click goes to Dialog::SelectItem and the pages
// follow their dialogs' visibility.
class TabView : public ControlView {
public:
    TabView(ui::Control& control, DialogView& dialog);

    void addPage(DialogView* page);
    void removePage(DialogView* page);
    void place(const DialogUnits& units) override;
    bool fillsDialog() const override { return true; }
    QSize leastSize(const DialogUnits& units) const override;
    QTabWidget* tabs() const { return m_tabs; }

protected:
    void sync(ui::Change what, int index) override;

private:
    void rebuild();
    void showSelection();

    QTabWidget* m_tabs;
    std::vector<QPointer<DialogView>> m_pages;
};

}  // namespace gui
