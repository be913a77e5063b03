#pragma once
#include <cstdint>

#include "framework/edit_dv.h"

// A digits-only edit whose value is its decimal text; Normalize clamps the
// number to the maximum, then to the minimum (both compared unsigned).
class CEditDv_Num : public CEditDv {
public:
    CEditDv_Num() = default;

    void SetMaximum(std::uint32_t n) { m_nMaximum = n; }
    void SetMinimum(std::uint32_t n) { m_nMinimum = n; }
    std::uint32_t GetMaximum() const { return m_nMaximum; }
    std::uint32_t GetMinimum() const { return m_nMinimum; }

    // Digits, backspace and carriage return.
    std::optional<char> FilterChar(char c) const override;
    void Normalize() override;

private:
    std::uint32_t m_nMaximum = 0xFFFFFFFFu;
    std::uint32_t m_nMinimum = 0;
};
