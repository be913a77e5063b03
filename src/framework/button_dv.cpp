/*
 * Converts between a check box or radio group and the two-byte value the page transfers.
 * GetCheckValue and SetCheckValue read and set the state. GetData packs it low byte first into
 * m_data, SetData merges incoming bytes by layout version before calling SetCheckValue, and
 * GetValueText renders the state for people.
 */
#include "framework/button_dv.h"

#include <algorithm>

#include "ui/dialog.h"

std::uint16_t CButtonDv::GetCheckValue() const {
    if (!IsRadioGroup()) return static_cast<std::uint16_t>(GetCheck());
    const ui::Dialog* dialog = GetParent();
    if (!dialog) return 0;  // a lone radio button is position 0 either way
    const auto group = dialog->RadioGroupFrom(*this, ui::RadioWalk::StopAtNonRadio);
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]->GetCheck()) return static_cast<std::uint16_t>(i);
    return 0;
}

void CButtonDv::SetCheckValue(std::uint16_t n) {
    if (!IsRadioGroup()) {
        SetCheck(n);
        return;
    }
    const ui::Dialog* dialog = GetParent();
    if (!dialog) {
        // Without a parent dialog this button is the whole group: position 0 checks it and any
        // other position unchecks it.
        SetCheck(n == 0 ? 1 : 0);
        return;
    }
    const auto group = dialog->RadioGroupFrom(*this, ui::RadioWalk::SkipNonRadio);
    for (std::size_t i = 0; i < group.size(); ++i) group[i]->SetCheck(i == n ? 1 : 0);
}

const std::uint8_t* CButtonDv::GetData() {
    const std::uint16_t value = GetCheckValue();
    m_data[0] = static_cast<std::uint8_t>(value & 0xFF);
    m_data[1] = static_cast<std::uint8_t>(value >> 8);
    return m_data;
}

void CButtonDv::SetData(int length, const std::uint8_t* data, unsigned format) {
    const int n = std::clamp(length, 0, 2);
    std::uint16_t value;
    // Format 0 starts from 0 and format 1 from the current state. So one byte {1} gives 1 in
    // format 0, while format 1 on state 0x0102 gives 0x0101, with only the low byte replaced.
    if (format == 0) {
        value = 0;
    } else if (format == 1) {
        value = GetCheckValue();
    } else {
        return;
    }
    for (int i = 0; i < n; ++i) {
        value = static_cast<std::uint16_t>(value & ~(0xFF << (8 * i)));
        value = static_cast<std::uint16_t>(value | data[i] << (8 * i));
    }
    SetCheckValue(value);
}

std::string CButtonDv::GetValueText() {
    const std::uint16_t value = GetCheckValue();
    if (IsRadioGroup()) {
        // The checked button's text reads better in `show` and `diff` than its position alone.
        const ui::Dialog* dialog = GetParent();
        const auto group = dialog ? dialog->RadioGroupFrom(*this, ui::RadioWalk::StopAtNonRadio)
                                  : std::vector<ui::Button*>{};
        // The position must name a button that is really checked. With nothing checked
        // GetCheckValue returns 0, and this test keeps that from reading as the first button's
        // text.
        if (value < group.size() && group[value]->GetCheck()) {
            std::string text = group[value]->GetWindowText();
            std::erase(text, '&');
            return text + " (" + std::to_string(value) + ")";
        }
        return "position " + std::to_string(value);
    }
    switch (value) {
        case 0: return "unchecked";
        case 1: return "checked";
        case 2: return "indeterminate";
        default: return std::to_string(value);
    }
}
