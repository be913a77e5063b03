/*
 * Keeps the tab titles and the selected index. The index is -1 only while there are no tabs, and
 * it is shifted so it stays on the same tab as titles are inserted or erased. Each edit reports
 * Change::Items and/or Change::Selection.
 */
#include "ui/tab_control.h"

#include <algorithm>

namespace ui {

int TabControl::InsertItem(int index, std::string_view title) {
    if (index < 0) return -1;
    // An index past the end appends, e.g. inserting at 9 among 3 tabs gives 3.
    index = std::min(index, GetItemCount());
    m_titles.insert(m_titles.begin() + index, std::string(title));
    bool selChanged = false;
    if (m_sel == -1) {
        m_sel = 0;  // the first tab is selected, as on the platform
        selChanged = true;
    } else if (m_sel >= index) {
        ++m_sel;
    }
    Changed(Change::Items);
    if (selChanged) Changed(Change::Selection);
    return index;
}

bool TabControl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount()) return false;
    m_titles.erase(m_titles.begin() + index);
    // Deleting the selected last tab moves the selection to the new last one (3 tabs, selection 2,
    // delete 2 gives 1). Deleting the only tab leaves -1.
    if (m_sel >= GetItemCount()) m_sel = GetItemCount() - 1;
    else if (m_sel > index) --m_sel;
    Changed(Change::Items);
    // Selection is reported on every delete, even when the index did not move.
    Changed(Change::Selection);
    return true;
}

std::string TabControl::GetItemText(int index) const {
    if (index < 0 || index >= GetItemCount()) return {};
    return m_titles[index];
}

int TabControl::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount()) return -1;
    int old = m_sel;
    if (index != m_sel) {
        m_sel = index;
        Changed(Change::Selection);
    }
    return old;
}

void TabControl::ApplyTemplate(const ControlTemplate& tpl) {
    Control::ApplyTemplate(tpl);
    m_titles = tpl.items;
    m_sel = m_titles.empty() ? -1 : 0;
}

}  // namespace ui
