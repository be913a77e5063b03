#pragma once
#include <cstdint>

#include "framework/bound_value.h"
#include "ui/button.h"

// A check box, or a radio group bound through its first button: the value is
// the check state, or the position of the checked button in the group.
// Two bytes, low byte first, layout version 1.
class CButtonDv : public ui::Button, public CBoundValue {
public:
    CButtonDv() = default;

    // Radio group: position of the first checked button (0 when none is
    // checked). Check box: 0 unchecked, 1 checked, 2 indeterminate.
    std::uint16_t GetCheckValue() const;
    bool IsChecked() const { return GetCheckValue() != 0; }
    // Radio group: the button at position n is checked, every other one
    // unchecked (so a position past the group unchecks them all).
    // Check box: the check state becomes n.
    void SetCheckValue(std::uint16_t n);

    unsigned GetFormat() override { return 1; }
    int GetDataLength() override { return 2; }
    const std::uint8_t* GetData() override;
    // Format 0: one byte is the low byte, the high byte 0. Format 1: the bytes
    // overwrite the state from its low byte up. Other formats are ignored.
    void SetData(int length, const std::uint8_t* data, unsigned format) override;
    int GetControlId() override { return GetDlgCtrlID(); }
    std::string GetValueText() override;

private:
    bool IsRadioGroup() const { return IsRadioButton(); }

    std::uint8_t m_data[2] = {};
};
