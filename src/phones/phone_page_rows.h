#pragma once
#include <vector>

#include "ui/control_template.h"

// The rows at the bottom of a telephone page, in window order: the status
// line (lamp, text, progress bar) and the transfer and file buttons.
namespace phone_rows {

struct StatusLine {
    int lampId, textId, progressId;
    const char* text;  // the status text the page starts with
    int textWidth;
    int progressX, progressWidth;
};
// The lamp at (x, y), the text beside it, the progress bar where `line` says.
void AddStatusLine(std::vector<ui::ControlTemplate>& c, const StatusLine& line, int x, int y);

// "&Read", "&Write" and "Set &Default" from x; the first starts a tab group.
void AddTransferButtons(std::vector<ui::ControlTemplate>& c, int readId, int writeId, int setDefaultId, int x, int y);
// "Open file" and "Save to file", ending at `right`.
void AddFileButtons(std::vector<ui::ControlTemplate>& c, int openId, int saveId, int right, int y);

}  // namespace phone_rows
