#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/control.h"

namespace ui {

// An edit field, single or multi-line. There is no caret model: typed and
// pasted characters go to the end of the text. What the user may enter passes
// the character filter (FilterChar) and the length limit; text set by the
// program passes neither, as on the platform.
class Edit : public Control {
public:
    using CharFilter = std::function<std::optional<char>(char)>;

    Edit() : Control(Kind::Edit) {}

    bool IsMultiLine() const { return HasStyle(Style::MultiLine); }
    bool IsReadOnly() const { return HasStyle(Style::ReadOnly); }
    void SetReadOnly(bool readOnly = true);

    // Most characters the user may enter; 0 = no limit.
    void SetLimitText(std::size_t limit);
    std::size_t GetLimitText() const { return m_limit; }

    // A hook consulted by the default FilterChar: return the character to
    // insert (maybe rewritten) or nothing to drop it.
    void SetCharFilter(CharFilter filter) { m_filter = std::move(filter); }

    // The decision for one typed character, including backspace (8) and
    // carriage return (13). Classes with a fixed character set override it.
    virtual std::optional<char> FilterChar(char c) const;

    // User input, applied as the platform's edit control does: a character
    // through FilterChar, then backspace removes the last character, carriage
    // return adds a line break in a multi-line field and nothing otherwise,
    // anything else is appended if the limit allows. A read-only field takes
    // nothing. Return whether the text changed.
    bool TypeChar(char c);
    bool Paste(std::string_view text);  // every character filtered; line breaks kept in multi-line fields

    // For front ends whose widget edits in place: given the text before and
    // after a user edit, returns the text the field accepts (the inserted run
    // filtered, the limit applied). Does not change the control.
    std::string AcceptEdit(std::string_view before, std::string_view after) const;

    // Appends `text` as the program does for a log (no filter, no limit).
    void AppendText(std::string_view text);
    int GetLineCount() const;
    // Asks the front end to show the last line (Change::Scroll with its index).
    void ScrollToEnd();

private:
    bool Accepts(char c, std::string& text) const;

    std::size_t m_limit = 0;
    CharFilter m_filter;
};

}  // namespace ui
