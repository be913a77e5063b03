#pragma once
#include <cstdint>
#include <string_view>

#include "framework/bound_value.h"

// One setting of a page, stated once: the page binds its control from it and
// gives it its start value and limits, `show` and `diff` name it by its
// label, the twin encodes its factory value with it and the tests derive
// their expectations from it. A page's settings table is a constant array of
// these in its <name>_settings.cpp.
//
// kind and encoding choose the bound control class:
//   Edit   + Text        CEditDv             NUL-terminated text
//   Edit   + Digits      CEditDv_Digits      dial digits as NUL-terminated text
//   Edit   + NumberText  CEditDv_Num         a number as NUL-terminated text
//   Edit   + Word        CEditDv_Num_Short   a number, 16 bits low byte first
//   Edit   + Code        CEditDv_VKCC        a receiving-centre code: letter, number
//   Edit   + FloorLabel  CEditDv_OtisFloor   a floor label of 2 characters, NUL-terminated text
//   Choice + Word        CComboBoxDv_Short   the chosen entry's value, 16 bits
//   Choice + Text        CComboBoxDv         the chosen entry's text in an 80-byte field
//   Check  + Word        CButtonDv           0 or 1, 16 bits
//   Radio  + Word        CButtonDv           the first button of its group: the position, 16 bits
struct SettingRow {
    enum class Kind { Edit, Choice, Check, Radio };
    enum class Encoding { Text, Digits, NumberText, Word, Code, FloorLabel };
    enum Flags : unsigned {
        kCut = 1,         // a longer text is cut to `length`, not only refused when typed
        kPadded = 2,      // a number is shown with `length` digits, leading zeros
        kAllowEmpty = 4,  // a number field may stay empty
        kReadOnly = 8,    // read from the device, never written (m_bSend clear)
    };

    int id;  // control id
    Kind kind;
    Encoding encoding;
    std::string_view label;  // how `show` and `diff` name it
    std::uint16_t param = CBoundValue::kUseControlId;  // 0xFFFF: travels under the control id
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;  // 0: the class's own
    int length = 0;             // characters the field takes; 0: the class's own (numbers: the digits of maximum)
    std::string_view start = {};  // the page's start value as the field shows it; Word: the number; Choice + Text: the entry ("": none)
    unsigned flags = 0;
};
