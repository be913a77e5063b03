/*
 * Appends the shared bottom rows of a telephone page to a control list: the status lamp, its text
 * and a progress bar, plus transfer and file buttons with fixed sizes, placed from a given x or
 * right edge.
 */
#include "phones/phone_page_rows.h"

#include "ui/text.h"

namespace phone_rows {

using ui::Kind;
namespace S = ui::Style;

void AddStatusLine(std::vector<ui::ControlTemplate>& c, const StatusLine& line, int x, int y) {
    c.push_back({Kind::StatusLed, line.lampId, ui::BitmapName(135), x, y, 10, 10, S::Group});
    // Placed one unit below the 10-high lamp so the 8-high text sits centred beside it.
    c.push_back({Kind::StaticText, line.textId, line.text, x + 14, y + 1, line.textWidth, 8});
    c.push_back({Kind::ProgressBar, line.progressId, "", line.progressX, y, line.progressWidth, 10});
}

void AddTransferButtons(std::vector<ui::ControlTemplate>& c, int readId, int writeId, int setDefaultId, int x, int y) {
    c.push_back({Kind::PushButton, readId, "&Read", x, y, 54, 14, S::TabStop | S::Group});
    c.push_back({Kind::PushButton, writeId, "&Write", x + 58, y, 54, 14, S::TabStop});
    // The buttons are 54, 54 and 60 wide with 4-unit gaps, so the row ends at x + 176.
    c.push_back({Kind::PushButton, setDefaultId, "Set &Default", x + 116, y, 60, 14, S::TabStop});
}

void AddFileButtons(std::vector<ui::ControlTemplate>& c, int openId, int saveId, int right, int y) {
    // Both buttons are 56 wide with a 4-unit gap, and the second one ends exactly at right.
    c.push_back({Kind::PushButton, openId, "Open file", right - 116, y, 56, 14, S::TabStop});
    c.push_back({Kind::PushButton, saveId, "Save to file", right - 56, y, 56, 14, S::TabStop});
}

}  // namespace phone_rows
