#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/setting_row.h"
#include "ui/control.h"

namespace ui {
class Dialog;
}

// The bound controls of a page's settings table: made from the rows, bound
// to the page under their ids (before the page is created), given their
// limits and start values, and named by their labels. The page keeps one as
// a member and reaches a control with Get<CButtonDv>(IDC_...).
class SettingControls {
public:
    explicit SettingControls(std::span<const SettingRow> rows);
    ~SettingControls();
    SettingControls(const SettingControls&) = delete;
    SettingControls& operator=(const SettingControls&) = delete;

    // Binds every control to `page` under its control id.
    void Bind(ui::Dialog& page);
    // Limits, start values and send flags, as the rows say (after the page
    // is created; before its backup is taken).
    void ApplyStartValues();
    // Limits and send flags only, for a page that starts empty and puts the
    // start values in when asked (its Set Default).
    void ApplyLimits();

    std::span<const SettingRow> Rows() const { return m_rows; }
    const SettingRow* Find(int id) const;
    std::optional<std::string> Label(int id) const;

    template <class T>
    T& Get(int id) {
        return dynamic_cast<T&>(*Control(id));
    }

private:
    ui::Control* Control(int id) const;

    std::span<const SettingRow> m_rows;
    std::vector<std::unique_ptr<ui::Control>> m_controls;  // one per row, in row order
};
