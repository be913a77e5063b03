#pragma once
#include <cstdint>

#include "framework/bound_value.h"
#include "ui/combo_box.h"

// A combo box whose value is its text in a fixed 80-byte field (NUL-padded,
// the last byte always NUL), layout version 1.
class CComboBoxDv : public ui::ComboBox, public CBoundValue {
public:
    static constexpr int kFieldSize = 80;

    CComboBoxDv() = default;

    unsigned GetFormat() override { return 1; }
    int GetDataLength() override { return kFieldSize; }
    const std::uint8_t* GetData() override;
    // The text (at most 80 bytes, cut at a NUL) selects the first entry that
    // begins with it, then becomes the control's text. Any format.
    void SetData(int length, const std::uint8_t* data, unsigned format) override;
    int GetControlId() override { return GetDlgCtrlID(); }
    std::string GetValueText() override { return GetWindowText(); }

private:
    std::uint8_t m_field[kFieldSize] = {};
};
