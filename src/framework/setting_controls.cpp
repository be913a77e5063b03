/*
 * Creates one value control per setting row, kept at the row's index, then binds them to a page,
 * applies their limits and start values, and looks them up by control id. The rows are held as a
 * span, so the table they come from must outlive the object. ApplyStartValues applies the limits
 * first, and the casts in it rely on MakeControl having chosen the class for each row's kind.
 */
#include "framework/setting_controls.h"

#include <stdexcept>
#include <string>

#include "framework/button_dv.h"
#include "framework/combo_box_dv_short.h"
#include "framework/edit_dv.h"
#include "framework/edit_dv_digits.h"
#include "framework/edit_dv_num.h"
#include "framework/edit_dv_num_short.h"
#include "framework/edit_dv_otis_floor.h"
#include "framework/edit_dv_vkcc.h"
#include "ui/dialog.h"

namespace {

using Kind = SettingRow::Kind;
using Encoding = SettingRow::Encoding;

std::unique_ptr<ui::Control> MakeControl(const SettingRow& row) {
    switch (row.kind) {
        case Kind::Check:
        case Kind::Radio: return std::make_unique<CButtonDv>();
        case Kind::Choice:
            if (row.encoding == Encoding::Text) return std::make_unique<CComboBoxDv>();
            return std::make_unique<CComboBoxDv_Short>();
        case Kind::Edit: break;
    }
    // Edit rows pick their class by encoding; an encoding not listed falls through to the error
    // below.
    switch (row.encoding) {
        case Encoding::Text: return std::make_unique<CEditDv>();
        case Encoding::Digits: return std::make_unique<CEditDv_Digits>();
        case Encoding::NumberText: return std::make_unique<CEditDv_Num>();
        case Encoding::Word: return std::make_unique<CEditDv_Num_Short>();
        case Encoding::Code: return std::make_unique<CEditDv_VKCC>();
        case Encoding::FloorLabel: return std::make_unique<CEditDv_OtisFloor>();
    }
    throw std::logic_error("setting " + std::to_string(row.id) + ": no control for its kind and encoding");
}

// Empty text is 0; std::stoul throws on text that does not start with a number.
std::uint16_t Number(std::string_view text) { return text.empty() ? 0 : static_cast<std::uint16_t>(std::stoul(std::string(text))); }

void ApplyEditLimits(const SettingRow& row, CEditDv& edit) {
    auto* number = dynamic_cast<CEditDv_Num*>(&edit);
    if (number) {
        number->SetMinimum(row.minimum);
        // A maximum of 0 keeps the control's own maximum.
        if (row.maximum) number->SetMaximum(row.maximum);
    }
    if (row.flags & SettingRow::kCut) edit.SetMaxLength(row.length);
    std::size_t limit = static_cast<std::size_t>(row.length);
    // Without a length the maximum's digit count limits typing: 65535 allows 5 characters.
    if (!limit && number && row.maximum) limit = std::to_string(row.maximum).size();
    if (limit) edit.SetLimitText(limit);
    if (row.flags & SettingRow::kPadded) edit.SetDigits(row.length);
    if (row.flags & SettingRow::kAllowEmpty) edit.SetAllowEmpty(true);
}

void ApplyChoice(const SettingRow& row, CComboBoxDv& choice) {
    // Non-text choices were made as CComboBoxDv_Short, so the cast holds; a text choice with an
    // empty start keeps its selection.
    if (row.encoding != Encoding::Text)
        static_cast<CComboBoxDv_Short&>(choice).SelectValue(Number(row.start));
    else if (!row.start.empty())
        choice.SelectString(-1, row.start);
}

}  // namespace

SettingControls::SettingControls(std::span<const SettingRow> rows) : m_rows(rows) {
    for (const SettingRow& row : rows) m_controls.push_back(MakeControl(row));
}

SettingControls::~SettingControls() = default;

void SettingControls::Bind(ui::Dialog& page) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        page.BindControl(m_rows[i].id, *m_controls[i]);
        // Only controls that are bound values receive the row's parameter id.
        if (auto* bound = dynamic_cast<CBoundValue*>(m_controls[i].get())) bound->m_nParamId = m_rows[i].param;
    }
}

void SettingControls::ApplyLimits() {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const SettingRow& row = m_rows[i];
        ui::Control& control = *m_controls[i];
        // Edit rows always got a CEditDv-derived control, so this reference cast succeeds.
        if (row.kind == Kind::Edit) ApplyEditLimits(row, dynamic_cast<CEditDv&>(control));
        // Read-only rows are shown but have m_bSend cleared.
        if (auto* bound = dynamic_cast<CBoundValue*>(&control)) bound->m_bSend = !(row.flags & SettingRow::kReadOnly);
    }
}

void SettingControls::ApplyStartValues() {
    ApplyLimits();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const SettingRow& row = m_rows[i];
        ui::Control& control = *m_controls[i];
        switch (row.kind) {
            case Kind::Check:
            case Kind::Radio: static_cast<CButtonDv&>(control).SetCheckValue(Number(row.start)); break;
            case Kind::Choice: ApplyChoice(row, static_cast<CComboBoxDv&>(control)); break;
            case Kind::Edit: dynamic_cast<CEditDv&>(control).SetText(std::string(row.start)); break;
        }
    }
}

const SettingRow* SettingControls::Find(int id) const {
    for (const SettingRow& row : m_rows)
        if (row.id == id) return &row;
    return nullptr;
}

std::optional<std::string> SettingControls::Label(int id) const {
    if (const SettingRow* row = Find(id)) return std::string(row->label);
    return std::nullopt;
}

ui::Control* SettingControls::Control(int id) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id) return m_controls[i].get();
    // Unlike Find, an unknown id here is a logic error, not a null result.
    throw std::logic_error("no setting " + std::to_string(id));
}
