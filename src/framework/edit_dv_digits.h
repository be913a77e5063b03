#pragma once
#include "framework/edit_dv.h"

// Dial digits: at most 16 of '0'..'9' and '*'.
class CEditDv_Digits : public CEditDv {
public:
    CEditDv_Digits() { SetMaxLength(16); }

    std::optional<char> FilterChar(char c) const override;
};
