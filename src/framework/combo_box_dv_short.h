#pragma once
#include <cstdint>

#include "framework/bucket_map.h"
#include "framework/combo_box_dv.h"

// A combo box whose value is a 16-bit device value (low byte first, layout
// version 0): the selected list position, or the value the page assigned to
// that position with SetItemValue.
class CComboBoxDv_Short : public CComboBoxDv {
public:
    CComboBoxDv_Short() = default;

    // Position -> device value. Positions without an entry stand for themselves.
    void SetItemValue(std::uint16_t position, std::uint16_t value);
    // The selected position's device value; no selection is position -1,
    // which goes out as 0xFFFF.
    std::uint16_t GetValue() const;
    // Selects the first position (in the table's order) whose value is v; if
    // none, position v itself (past the list: no selection).
    void SelectValue(std::uint16_t v);

    unsigned GetFormat() override { return 0; }
    int GetDataLength() override { return 2; }
    const std::uint8_t* GetData() override;
    // Format 0 only: the bytes replace the value from its low byte up.
    void SetData(int length, const std::uint8_t* data, unsigned format) override;
    std::string GetValueText() override;

private:
    framework::BucketMap<std::uint16_t> m_values;
    std::uint8_t m_data[2] = {};
};
