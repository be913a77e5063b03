#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

// A tab strip (the main window's). Pages are dialogs created with the tab
// control as their host; the strip itself holds only titles and the selection.
class TabControl : public Control {
public:
    TabControl() : Control(Kind::TabControl) {}

    int InsertItem(int index, std::string_view title);  // returns the index or -1
    bool DeleteItem(int index);
    int GetItemCount() const { return static_cast<int>(m_titles.size()); }
    std::string GetItemText(int index) const;
    int GetCurSel() const { return m_sel; }
    // An index out of range is refused: returns -1 and the selection stays.
    // Otherwise returns the previous selection.
    int SetCurSel(int index);

protected:
    void ApplyTemplate(const ControlTemplate& tpl) override;

private:
    std::vector<std::string> m_titles;
    int m_sel = -1;
};

}  // namespace ui
