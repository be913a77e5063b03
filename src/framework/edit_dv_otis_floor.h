#pragma once
#include "framework/edit_dv.h"

// A floor designation: at most 2 characters of digits, letters, '-' and '+',
// shown in lower case.
class CEditDv_OtisFloor : public CEditDv {
public:
    CEditDv_OtisFloor() { SetMaxLength(2); }

    std::optional<char> FilterChar(char c) const override;
    void Normalize() override;
};
