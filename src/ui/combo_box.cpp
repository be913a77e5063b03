/*
 * Keeps a combo box's items, selection and edit text as plain state. Insertions and deletions
 * shift the selected index so it keeps naming the same item, and each mutation reports Items,
 * Selection or Text through Changed. The find methods share one wrapping Search helper, and a
 * drop-down list reads and writes its window text through the selection.
 */
#include "ui/combo_box.h"

#include <algorithm>

#include "ui/text.h"

namespace ui {
namespace {
// Case-folded lexicographic order: the first differing folded byte decides, otherwise the shorter
// string comes first, so "ab" sorts before "abc" and "B" and "b" are not less than each other
// either way.
bool LessNoCase(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        auto ca = FoldCase(static_cast<unsigned char>(a[i]));
        auto cb = FoldCase(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}
}  // namespace

int ComboBox::AddString(std::string_view text) {
    int index = GetCount();
    if (HasStyle(Style::Sort)) {
        // Skips every item not greater than the new text, so equal items keep insertion order:
        // adding "b" to {"A","B","c"} stops at index 2.
        index = 0;
        while (index < GetCount() && !LessNoCase(text, m_items[index].text)) ++index;
    }
    return InsertString(index, text);
}

int ComboBox::InsertString(int index, std::string_view text) {
    if (index == -1) index = GetCount();
    if (index < 0 || index > GetCount()) return CB_ERR;
    m_items.insert(m_items.begin() + index, Item{std::string(text), 0});
    // A selection at or after the insertion point moves up one so it still names the same item.
    if (m_sel >= index) ++m_sel;
    Changed(Change::Items);
    return index;
}

int ComboBox::DeleteString(int index) {
    if (index < 0 || index >= GetCount()) return CB_ERR;
    m_items.erase(m_items.begin() + index);
    // Deleting the selected item clears the selection, and a later selection shifts down by one;
    // Items is reported before Selection.
    bool selectionChanged = false;
    if (m_sel == index) {
        m_sel = CB_ERR;
        selectionChanged = true;
    } else if (m_sel > index) {
        --m_sel;
    }
    Changed(Change::Items);
    if (selectionChanged) Changed(Change::Selection);
    return GetCount();
}

void ComboBox::ResetContent() {
    if (m_items.empty() && m_sel == CB_ERR) return;
    m_items.clear();
    m_sel = CB_ERR;
    // An editable box's text is emptied too; a drop-down list's text comes from the selection
    // anyway.
    if (!IsDropDownList()) SetTextSilently({});
    Changed(Change::Items);
    Changed(Change::Selection);
}

std::string ComboBox::GetLBText(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    return m_items[index].text;
}

bool ComboBox::SetItemData(int index, std::uintptr_t data) {
    if (index < 0 || index >= GetCount()) return false;
    m_items[index].data = data;
    return true;
}

std::uintptr_t ComboBox::GetItemData(int index) const {
    if (index < 0 || index >= GetCount()) return 0;
    return m_items[index].data;
}

int ComboBox::SetCurSel(int index) {
    // An out-of-range index becomes CB_ERR, so SetCurSel(7) on three items clears the selection.
    if (index < 0 || index >= GetCount()) index = CB_ERR;
    bool textChanged = false;
    if (!IsDropDownList()) {
        std::string text = index == CB_ERR ? std::string() : m_items[index].text;
        // Compared before the silent overwrite, so a Text notification goes out only on a real
        // change, after any Selection one.
        textChanged = text != Control::GetWindowText();
        SetTextSilently(std::move(text));
    }
    bool selChanged = index != m_sel;
    m_sel = index;
    if (selChanged) Changed(Change::Selection);
    if (textChanged) Changed(Change::Text);
    return index;
}

template <class Match>
int ComboBox::Search(int startAfter, Match match) const {
    const int n = GetCount();
    if (n == 0) return CB_ERR;
    if (startAfter < -1 || startAfter >= n) startAfter = -1;
    for (int k = 1; k <= n; ++k) {
        // Visits each item once, starting just after startAfter: with n = 4 and startAfter = 2 the
        // order is 3, 0, 1, 2.
        int i = (startAfter + k) % n;
        if (match(m_items[i].text)) return i;
    }
    return CB_ERR;
}

int ComboBox::FindString(int startAfter, std::string_view prefix) const {
    return Search(startAfter, [&](const std::string& t) { return StartsWithNoCase(t, prefix); });
}

int ComboBox::FindStringExact(int startAfter, std::string_view text) const {
    return Search(startAfter, [&](const std::string& t) { return EqualsNoCase(t, text); });
}

int ComboBox::SelectString(int startAfter, std::string_view prefix) {
    int found = FindString(startAfter, prefix);
    if (found == CB_ERR) return CB_ERR;
    return SetCurSel(found);
}

std::string ComboBox::GetWindowText() const {
    if (IsDropDownList()) return GetLBText(m_sel);
    return Control::GetWindowText();
}

void ComboBox::SetWindowText(std::string_view text) {
    if (IsDropDownList()) {
        int found = FindStringExact(-1, text);
        if (found != CB_ERR) SetCurSel(found);
        return;
    }
    Control::SetWindowText(text);
}

void ComboBox::ApplyTemplate(const ControlTemplate& tpl) {
    Control::ApplyTemplate(tpl);
    // Template items replace the current ones and the selection starts empty; the stable sort
    // keeps template order among items equal without case.
    m_items.clear();
    m_sel = CB_ERR;
    for (const auto& item : tpl.items) m_items.push_back(Item{item, 0});
    if (HasStyle(Style::Sort))
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item& a, const Item& b) { return LessNoCase(a.text, b.text); });
    // A drop-down list drops the template caption, since its text comes from the selection.
    if (IsDropDownList()) SetTextSilently({});
}

}  // namespace ui
