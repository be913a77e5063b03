/*
 * Mirrors a ui::TabControl in a QTabWidget. rebuild adds or removes empty slot widgets until their
 * count matches the model's items, sets the titles and lays page i into slot i. showSelection
 * copies the model's current selection to the widget. Tab clicks go to the dialog's SelectItem,
 * and m_updating keeps changes made by this class from being sent back to the model. Pages are
 * held by QPointer, so a deleted page reads as null.
 */
#include "gui/tab_view.h"

#include <QTabBar>
#include <QVBoxLayout>

#include "gui/dialog_units.h"
#include "gui/dialog_view.h"
#include "gui/text_conversion.h"
#include "ui/dialog.h"
#include "ui/tab_control.h"

namespace gui {

TabView::TabView(ui::Control& control, DialogView& dialog)
    : ControlView(control, dialog), m_tabs(new QTabWidget(&dialog)) {
    // Every tab title stays in sight; the window grows to hold them.
    m_tabs->setUsesScrollButtons(false);
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        // The index is -1 when the widget has no tabs left.
        if (m_updating || index < 0) return;
        this->dialog().SelectItem(id(), index);
        // The widget then shows whatever selection the model holds after SelectItem. m_updating
        // keeps that setCurrentIndex from re-entering this handler.
        m_updating = true;
        showSelection();
        m_updating = false;
    });
    setWidget(m_tabs);
}

void TabView::addPage(DialogView* page) {
    m_pages.emplace_back(page);
    // Adding the first tab makes QTabWidget emit currentChanged. m_updating keeps that signal from
    // selecting an item in the model.
    m_updating = true;
    rebuild();
    m_updating = false;
}

void TabView::removePage(DialogView* page) {
    // Pages that were already deleted are dropped as well.
    std::erase_if(m_pages, [page](const QPointer<DialogView>& p) { return p == page || !p; });
}

QSize TabView::leastSize(const DialogUnits& units) const {
    // QTabWidget bounds its hint by the screen; the strip's own hint is not.
    QSize least = m_tabs->minimumSizeHint();
    // For example, a strip hint of 300 pixels plus 4 horizontal units of 6 pixels gives at least
    // 306. The result is then grown to the control's own rectangle.
    least.setWidth(qMax(least.width(), m_tabs->tabBar()->sizeHint().width() + units.x(4)));
    return least.expandedTo(units.rect(control().GetRect()).size());
}

void TabView::place(const DialogUnits& units) {
    QRect r = units.rect(control().GetRect());
    // The position comes from the model, while the size is never below leastSize.
    r.setSize(leastSize(units));
    m_tabs->setGeometry(r);
}

void TabView::rebuild() {
    auto* model = dynamic_cast<ui::TabControl*>(&control());
    if (!model) return;
    const DialogUnits& units = dialogView().units();
    while (m_tabs->count() < model->GetItemCount()) {
        auto* slot = new QWidget;
        auto* layout = new QVBoxLayout(slot);
        // The page's placement inside the tab: 4 units from the sides, 5 below the strip.
        layout->setContentsMargins(units.x(4), units.y(5), units.x(4), units.y(4));
        m_tabs->addTab(slot, QString());
    }
    while (m_tabs->count() > model->GetItemCount()) {
        QWidget* slot = m_tabs->widget(m_tabs->count() - 1);
        m_tabs->removeTab(m_tabs->count() - 1);
        // Pages in a slot are unparented first, so deleting the slot does not delete them.
        for (auto& page : m_pages)
            if (page && page->parentWidget() == slot) page->setParent(nullptr);
        delete slot;
    }
    for (int i = 0; i < m_tabs->count(); ++i) m_tabs->setTabText(i, toQt(model->GetItemText(i)));
    for (int i = 0; i < m_tabs->count() && i < static_cast<int>(m_pages.size()); ++i) {
        DialogView* page = m_pages[i];
        QWidget* slot = m_tabs->widget(i);
        // A page already in its slot is skipped, so each rebuild lays out only newly added pages.
        // The stretch after a page keeps it at the top.
        if (!page || page->parentWidget() == slot) continue;
        const bool visible = page->dialog().IsWindowVisible();
        // The tab widget is as large as its largest page, shown or not.
        QSizePolicy policy = page->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        page->setSizePolicy(policy);
        static_cast<QVBoxLayout*>(slot->layout())->addWidget(page, 0, Qt::AlignLeft | Qt::AlignTop);
        static_cast<QVBoxLayout*>(slot->layout())->addStretch(1);
        // Reparenting through addWidget hides the page, so its dialog's visibility is restored
        // here.
        page->setVisible(visible);
    }
    showSelection();
    // Placing comes last, because the new pages can change leastSize.
    place(units);
}

void TabView::showSelection() {
    auto* model = dynamic_cast<ui::TabControl*>(&control());
    if (model && model->GetCurSel() >= 0 && model->GetCurSel() < m_tabs->count())
        m_tabs->setCurrentIndex(model->GetCurSel());
}

void TabView::sync(ui::Change what, int index) {
    switch (what) {
        case ui::Change::Items: rebuild(); break;
        case ui::Change::Selection: showSelection(); break;
        default: ControlView::sync(what, index); break;
    }
}

}  // namespace gui
