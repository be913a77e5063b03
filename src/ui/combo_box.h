#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

// A combo box: a drop-down list (Style::DropDownList: the text is always the
// selected item's) or editable (an edit text of its own that picking an item
// overwrites). Searches are case-insensitive over Latin-1 and, like the
// platform's, start behind `startAfter` and wrap round to it (-1: whole list).
class ComboBox : public Control {
public:
    ComboBox() : Control(Kind::ComboBox) {}

    bool IsDropDownList() const { return HasStyle(Style::DropDownList); }

    int AddString(std::string_view text);  // at the end, or in order with Style::Sort; returns the index
    int InsertString(int index, std::string_view text);  // -1: at the end; CB_ERR if out of range
    int DeleteString(int index);  // returns the remaining count or CB_ERR
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    std::string GetLBText(int index) const;  // empty when out of range
    bool SetItemData(int index, std::uintptr_t data);
    std::uintptr_t GetItemData(int index) const;  // 0 when out of range

    int GetCurSel() const { return m_sel; }
    // Selects `index`; -1 or an index out of range clears the selection and
    // returns CB_ERR. An editable box's text becomes the item's.
    int SetCurSel(int index);

    // First item after `startAfter` (wrapping) that begins with `prefix`; it is
    // selected. Not found: CB_ERR and the selection stays.
    int SelectString(int startAfter, std::string_view prefix);
    int FindString(int startAfter, std::string_view prefix) const;
    int FindStringExact(int startAfter, std::string_view text) const;

    // Drop-down list: the selected item's text. Editable: the edit text.
    std::string GetWindowText() const override;
    // Drop-down list: selects the item with exactly this text (any case) if
    // there is one, else nothing changes. Editable: sets the edit text.
    void SetWindowText(std::string_view text) override;

protected:
    void ApplyTemplate(const ControlTemplate& tpl) override;

private:
    struct Item {
        std::string text;
        std::uintptr_t data = 0;
    };
    template <class Match>
    int Search(int startAfter, Match match) const;

    std::vector<Item> m_items;
    int m_sel = CB_ERR;
};

}  // namespace ui
