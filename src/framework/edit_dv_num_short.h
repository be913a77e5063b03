#pragma once
#include <cstdint>

#include "framework/edit_dv_num.h"

// A number edit whose value is an unsigned 16-bit number, low byte first,
// layout version 0; the maximum is 65535.
class CEditDv_Num_Short : public CEditDv_Num {
public:
    CEditDv_Num_Short() { SetMaximum(0xFFFF); }

    int GetDataLength() override { return 2; }
    const std::uint8_t* GetData() override;
    // Format 0 only: the bytes replace the value from its low byte up; the
    // value is shown as unsigned decimal.
    void SetData(int length, const std::uint8_t* data, unsigned format) override;

private:
    std::uint8_t m_data[2] = {};
};
