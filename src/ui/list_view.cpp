/*
 * Keeps a list view's columns, rows, selection and image strip, and reports each visible change
 * through Changed with a Change kind and, where one row is concerned, its index. Setters that find
 * the value already set return success without a notice. Rows hold texts only as far as they were
 * set, and missing texts read as empty.
 */
#include "ui/list_view.h"

#include <algorithm>

namespace ui {

int ListView::InsertColumn(int index, std::string_view heading, int width) {
    if (index < 0) return -1;
    // The index is clamped to the end. Only rows holding a text at or past it get an empty one
    // inserted; e.g. inserting at 1 leaves ["a"] as is, while inserting at 0 makes it ["", "a"].
    index = std::min(index, GetColumnCount());
    m_columns.insert(m_columns.begin() + index, Column{std::string(heading), width});
    for (auto& row : m_rows)
        if (static_cast<int>(row.texts.size()) > index) row.texts.insert(row.texts.begin() + index, std::string());
    Changed(Change::Items);
    return index;
}

bool ListView::DeleteColumn(int index) {
    if (index < 0 || index >= GetColumnCount()) return false;
    m_columns.erase(m_columns.begin() + index);
    // Rows too short to hold the column are left alone.
    for (auto& row : m_rows)
        if (static_cast<int>(row.texts.size()) > index) row.texts.erase(row.texts.begin() + index);
    Changed(Change::Items);
    return true;
}

bool ListView::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= GetColumnCount()) return false;
    if (m_columns[index].width == width) return true;
    m_columns[index].width = width;
    Changed(Change::Items);
    return true;
}

void ListView::SetImageList(ImageStrip strip) {
    if (m_images == strip) return;
    m_images = std::move(strip);
    Changed(Change::Image);
}

int ListView::InsertItem(int row, std::string_view text, int image) {
    if (row < 0) return -1;
    row = std::min(row, GetItemCount());
    Row r;
    r.texts.emplace_back(text);
    r.image = image;
    m_rows.insert(m_rows.begin() + row, std::move(r));
    Changed(Change::Items);
    return row;
}

bool ListView::DeleteItem(int row) {
    if (!ValidRow(row)) return false;
    bool wasSelected = m_rows[row].selected;
    m_rows.erase(m_rows.begin() + row);
    // The selection notice follows the items notice, and only when a selected row went.
    Changed(Change::Items);
    if (wasSelected) Changed(Change::Selection);
    return true;
}

void ListView::DeleteAllItems() {
    if (m_rows.empty()) return;
    bool anySelected = GetSelectedCount() > 0;
    m_rows.clear();
    Changed(Change::Items);
    if (anySelected) Changed(Change::Selection);
}

bool ListView::SetItemText(int row, int column, std::string_view text) {
    // Column 0 is allowed even with no columns; the texts grow on demand, filling gaps with empty
    // strings.
    if (!ValidRow(row) || column < 0 || column >= std::max(1, GetColumnCount())) return false;
    auto& texts = m_rows[row].texts;
    if (static_cast<int>(texts.size()) <= column) texts.resize(column + 1);
    if (texts[column] == text) return true;
    texts[column].assign(text);
    Changed(Change::Item, row);
    return true;
}

std::string ListView::GetItemText(int row, int column) const {
    if (!ValidRow(row) || column < 0) return {};
    const auto& texts = m_rows[row].texts;
    return column < static_cast<int>(texts.size()) ? texts[column] : std::string();
}

bool ListView::SetItemImage(int row, int image) {
    if (!ValidRow(row)) return false;
    if (m_rows[row].image == image) return true;
    m_rows[row].image = image;
    Changed(Change::Item, row);
    return true;
}

int ListView::GetItemImage(int row) const { return ValidRow(row) ? m_rows[row].image : -1; }

bool ListView::SetItemData(int row, std::uintptr_t data) {
    if (!ValidRow(row)) return false;
    // Item data is not drawn, so setting it sends no notice.
    m_rows[row].data = data;
    return true;
}

std::uintptr_t ListView::GetItemData(int row) const { return ValidRow(row) ? m_rows[row].data : 0; }

bool ListView::SetItemSelected(int row, bool selected) {
    if (!ValidRow(row)) return false;
    bool changed = false;
    // With SingleSel, deselecting the others and selecting this row send one Selection notice with
    // this row; any valid row returns true even when nothing changed.
    if (selected && HasStyle(Style::SingleSel)) {
        for (int i = 0; i < GetItemCount(); ++i)
            if (i != row && m_rows[i].selected) {
                m_rows[i].selected = false;
                changed = true;
            }
    }
    if (m_rows[row].selected != selected) {
        m_rows[row].selected = selected;
        changed = true;
    }
    if (changed) Changed(Change::Selection, row);
    return true;
}

bool ListView::IsItemSelected(int row) const { return ValidRow(row) && m_rows[row].selected; }

void ListView::ClearSelection() {
    bool changed = false;
    for (auto& r : m_rows) {
        changed |= r.selected;
        r.selected = false;
    }
    if (changed) Changed(Change::Selection);
}

int ListView::GetSelectedCount() const {
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.selected; }));
}

int ListView::GetNextSelected(int after) const {
    // A negative `after` starts the search at row 0.
    for (int i = std::max(after + 1, 0); i < GetItemCount(); ++i)
        if (m_rows[i].selected) return i;
    return -1;
}

bool ListView::EnsureVisible(int row) {
    if (!ValidRow(row)) return false;
    // The row is kept for GetEnsureVisibleRow after the notice too.
    m_ensureVisible = row;
    Changed(Change::EnsureVisible, row);
    return true;
}

}  // namespace ui
