#pragma once
#include <QTreeWidget>

#include "gui/control_view.h"

namespace gui {

// A report-style list view: a QTreeWidget without a tree. Row clicks go to
// Dialog::ClickItem / DoubleClickItem, keyboard moves of the selection to
// Dialog::SelectItem.
class ListViewView : public ControlView {
public:
    ListViewView(ui::Control& control, DialogView& dialog);

protected:
    void sync(ui::Change what, int index) override;

private:
    void fillRow(int row);
    void showSelection();
    void userSelected();
    int rowOf(QTreeWidgetItem* item) const;

    QTreeWidget* m_tree;
};

}  // namespace gui
