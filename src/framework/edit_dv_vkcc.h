#pragma once
#include <cstdint>
#include <string>

#include "framework/edit_dv.h"

// A receiving-centre code such as A007: one letter and a number 0..255.
// Value: the letter (ASCII) and the number, two bytes, layout version 1.
class CEditDv_VKCC : public CEditDv {
public:
    CEditDv_VKCC() = default;

    // The canonical text "%c%03d" of a shown text: optional blanks, a letter
    // and a number; without a letter 'A' and the number from the start; an
    // unreadable number is 0, the number is kept to 0..255.
    static std::string Canonical(const std::string& text);

    unsigned GetFormat() override { return 1; }
    int GetDataLength() override { return 2; }
    // Normalizes first, then the letter and the number behind it.
    const std::uint8_t* GetData() override;
    // Format 1 only.
    void SetData(int length, const std::uint8_t* data, unsigned format) override;
    void Normalize() override;

private:
    std::uint8_t m_data[2] = {};
};
