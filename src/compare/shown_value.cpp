/*
 * Gives a bound control's value text as its page shows it, quoting the value only for edits and
 * for combo boxes that are not CComboBoxDv_Short.
 */
#include "compare/shown_value.h"

#include "compare/quoted_text.h"
#include "framework/bound_value.h"
#include "framework/combo_box_dv_short.h"
#include "ui/edit.h"

namespace compare {

std::string shownValue(CBoundValue& control) {
    const std::string shown = control.GetValueText();
    // A CComboBoxDv_Short is a combo box but stays unquoted, so the order of these casts decides
    // the result.
    const bool isText = dynamic_cast<ui::Edit*>(&control) ||
                        (dynamic_cast<ui::ComboBox*>(&control) && !dynamic_cast<CComboBoxDv_Short*>(&control));
    return isText ? quotedText(shown) : shown;
}

}  // namespace compare
