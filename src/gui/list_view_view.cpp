/*
 * Shows a report-style list view model in a flat QTreeWidget, with one top-level item per model
 * row. An Items change rebuilds the columns and rows from the model; Item, Image and Selection
 * changes refresh one row, the icons or the selected state. userSelected reconciles the user's
 * selection with the model, and clicks go to the dialog with the row index. m_updating keeps the
 * widget's own selection writes from being reported back as user actions.
 */
#include "gui/list_view_view.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>

#include "gui/dialog_view.h"
#include "gui/resource_images.h"
#include "gui/text_conversion.h"
#include "ui/dialog.h"
#include "ui/list_view.h"

namespace gui {
namespace {
// The control must be a ui::ListView; static_cast does not check this.
ui::ListView& model(ui::Control& c) { return static_cast<ui::ListView&>(c); }
}  // namespace

ListViewView::ListViewView(ui::Control& control, DialogView& dialog)
    : ControlView(control, dialog), m_tree(new QTreeWidget(&dialog)) {
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setItemsExpandable(false);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionsMovable(false);
    QObject::connect(m_tree, &QTreeWidget::itemSelectionChanged, m_tree, [this] {
        if (!m_updating) userSelected();
    });
    QObject::connect(m_tree, &QTreeWidget::itemClicked, m_tree, [this](QTreeWidgetItem* item, int) {
        if (!m_updating) this->dialog().ClickItem(id(), rowOf(item));
    });
    QObject::connect(m_tree, &QTreeWidget::itemDoubleClicked, m_tree, [this](QTreeWidgetItem* item, int) {
        if (!m_updating) this->dialog().DoubleClickItem(id(), rowOf(item));
    });
    setWidget(m_tree);
}

// A null item gives -1, the same row value that is sent to ClickItem when the selection is
// cleared.
int ListViewView::rowOf(QTreeWidgetItem* item) const { return item ? m_tree->indexOfTopLevelItem(item) : -1; }

void ListViewView::userSelected() {
    ui::ListView& list = model(control());
    QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.size() == 1) {
        int row = rowOf(selected.front());
        // SelectItem is sent only when the model's selection is not already exactly this row, so
        // selecting the same row again sends nothing.
        if (!(list.IsItemSelected(row) && list.GetSelectedCount() == 1)) this->dialog().SelectItem(id(), row);
    } else if (selected.isEmpty()) {
        // A cleared selection is passed on as a click on row -1, and only when the model still has
        // rows selected.
        if (list.GetSelectedCount() != 0) this->dialog().ClickItem(id(), -1);
    } else {
        // Several rows (Ctrl or Shift click): the model takes them as they are.
        list.ClearSelection();
        for (QTreeWidgetItem* item : selected) list.SetItemSelected(rowOf(item), true);
    }
    m_updating = true;
    // The model's selection is applied again, and it may differ from what the user picked.
    showSelection();
    m_updating = false;
}

void ListViewView::fillRow(int row) {
    ui::ListView& list = model(control());
    QTreeWidgetItem* item = m_tree->topLevelItem(row);
    if (!item) return;
    for (int c = 0; c < list.GetColumnCount(); ++c) item->setText(c, toQt(list.GetItemText(row, c)));
    const ui::ImageStrip& strip = list.GetImageList();
    const int image = list.GetItemImage(row);
    QIcon icon;
    if (image >= 0) {
        icon = QIcon(ResourceImages::stripPicture(strip, image));
    } else if (!strip.resource.empty()) {
        // A blank picture keeps the first column's text in line with the rows that have one.
        QPixmap blank(strip.width, strip.height);
        blank.fill(Qt::transparent);
        icon = QIcon(blank);
    }
    item->setIcon(0, icon);
}

void ListViewView::showSelection() {
    ui::ListView& list = model(control());
    for (int row = 0; row < m_tree->topLevelItemCount(); ++row)
        m_tree->topLevelItem(row)->setSelected(list.IsItemSelected(row));
}

void ListViewView::sync(ui::Change what, int index) {
    ui::ListView& list = model(control());
    switch (what) {
        case ui::Change::Style:
            m_tree->setHeaderHidden(control().HasStyle(ui::Style::NoColumnHeader));
            m_tree->setSelectionMode(control().HasStyle(ui::Style::SingleSel) ? QAbstractItemView::SingleSelection
                                                                              : QAbstractItemView::ExtendedSelection);
            m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            break;
        case ui::Change::Items: {
            QStringList headings;
            for (int c = 0; c < list.GetColumnCount(); ++c) headings << toQt(list.GetColumn(c).heading);
            // At least one column is kept, so rows stay visible even when the model has no
            // columns.
            m_tree->setColumnCount(qMax(1, list.GetColumnCount()));
            m_tree->setHeaderLabels(headings);
            for (int c = 0; c < list.GetColumnCount(); ++c) m_tree->setColumnWidth(c, list.GetColumn(c).width);
            // All rows are rebuilt from scratch, then filled and selected from the model.
            m_tree->clear();
            QList<QTreeWidgetItem*> rows;
            for (int row = 0; row < list.GetItemCount(); ++row) rows << new QTreeWidgetItem();
            m_tree->addTopLevelItems(rows);
            for (int row = 0; row < list.GetItemCount(); ++row) fillRow(row);
            showSelection();
            break;
        }
        case ui::Change::Item: fillRow(index); break;
        case ui::Change::Image:
            // The icon size follows the strip's image size, and every row's icon is rebuilt.
            m_tree->setIconSize(QSize(list.GetImageList().width, list.GetImageList().height));
            for (int row = 0; row < list.GetItemCount(); ++row) fillRow(row);
            break;
        case ui::Change::Selection: showSelection(); break;
        case ui::Change::EnsureVisible:
            // An index with no matching row is ignored.
            if (QTreeWidgetItem* item = m_tree->topLevelItem(index)) m_tree->scrollToItem(item);
            break;
        default: ControlView::sync(what, index); break;
    }
}

}  // namespace gui
