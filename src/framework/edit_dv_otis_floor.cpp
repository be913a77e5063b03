/*
 * Accepts letters, digits, signs and editing keys, and folds capitals to lower case before the
 * common length cut.
 */
#include "framework/edit_dv_otis_floor.h"

std::optional<char> CEditDv_OtisFloor::FilterChar(char c) const {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '+' ||
        c == 8 || c == 13)
        return c;
    return std::nullopt;
}

void CEditDv_OtisFloor::Normalize() {
    std::string text = GetWindowText();
    // Folding comes first, so "AB" ends as "ab".
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    SetWindowText(text);
    NormalizeText();
}
