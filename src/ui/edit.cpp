/*
 * Edit's user input goes through FilterChar, and Accepts applies each character to a copy of the
 * text. TypeChar and Paste write the copy back with SetWindowText only when it was taken.
 * AcceptEdit instead compares a widget's before and after texts and filters only the inserted run,
 * without touching the control. AppendText skips both filter and limit. SetReadOnly and
 * SetLimitText report Change::Limits only when the value actually changes.
 */
#include "ui/edit.h"

#include <algorithm>

namespace ui {

void Edit::SetReadOnly(bool readOnly) {
    if (IsReadOnly() == readOnly) return;
    if (readOnly)
        ModifyStyle(0, Style::ReadOnly);
    else
        ModifyStyle(Style::ReadOnly, 0);
    Changed(Change::Limits);
}

void Edit::SetLimitText(std::size_t limit) {
    if (m_limit == limit) return;
    m_limit = limit;
    Changed(Change::Limits);
}

std::optional<char> Edit::FilterChar(char c) const {
    if (m_filter) return m_filter(c);
    // A set filter hook replaces this rule entirely. A Number field still passes backspace (8) and
    // carriage return (13) so it stays editable; any other non-digit is dropped.
    if (HasStyle(Style::Number) && c != 8 && c != 13 && (c < '0' || c > '9')) return std::nullopt;
    return c;
}

// Applies one character (already filtered) to `text`; false when it is dropped.
bool Edit::Accepts(char c, std::string& text) const {
    if (c == 8) {
        if (text.empty()) return false;
        // A line break is removed as a whole.
        if (text.size() >= 2 && text.ends_with("\r\n"))
            text.resize(text.size() - 2);
        else
            text.pop_back();
        return true;
    }
    std::string_view add;
    // Both CR and LF become "\r\n", so a break counts two against the limit: with limit 10 and 9
    // characters present the break is refused.
    if (c == 13 || c == '\n') {
        if (!IsMultiLine()) return false;
        add = "\r\n";
    } else {
        add = std::string_view(&c, 1);
    }
    if (m_limit != 0 && text.size() + add.size() > m_limit) return false;
    text.append(add);
    return true;
}

bool Edit::TypeChar(char c) {
    if (IsReadOnly()) return false;
    auto filtered = FilterChar(c);
    if (!filtered) return false;
    std::string text = GetWindowText();
    if (!Accepts(*filtered, text)) return false;
    SetWindowText(text);
    return true;
}

bool Edit::Paste(std::string_view pasted) {
    if (IsReadOnly()) return false;
    std::string text = GetWindowText();
    const std::string before = text;
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        char c = pasted[i];
        // A pasted "\r\n" skips its LF and yields one break; a lone "\r" or "\n" also yields one.
        if (c == '\r' && i + 1 < pasted.size() && pasted[i + 1] == '\n') ++i;  // one break, not two
        if (c == '\r' || c == '\n') {
            // The result is ignored: a break over the limit is dropped, but later shorter
            // characters may still fit.
            if (IsMultiLine()) Accepts(13, text);
            continue;
        }
        if (c == 8) continue;  // a pasted backspace is no key press
        // Filtered 8 and 13 are excluded, so a filter that rewrites a character into backspace or
        // carriage return cannot delete text or add breaks during a paste.
        if (auto f = FilterChar(c); f && *f != 8 && *f != 13) Accepts(*f, text);
    }
    // When every pasted character was dropped nothing is written and no change is reported.
    if (text == before) return false;
    SetWindowText(text);
    return true;
}

std::string Edit::AcceptEdit(std::string_view before, std::string_view after) const {
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    std::size_t suffix = 0;
    // The suffix only counts characters after the common prefix, so the two never overlap: before
    // "abc", after "abXc" gives prefix 2, suffix 1, inserted "X".
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    if (IsReadOnly()) return std::string(before);
    std::string_view inserted = after.substr(prefix, after.size() - prefix - suffix);
    std::string kept;
    for (char c : inserted) {
        // Unlike Paste, breaks are kept as the widget sent them, not turned into "\r\n".
        if (c == '\r' || c == '\n') {
            if (IsMultiLine()) kept.push_back(c);
            continue;
        }
        if (auto f = FilterChar(c); f && *f != 8 && *f != 13) kept.push_back(*f);
    }
    std::string head(after.substr(0, prefix));
    std::string tail(after.substr(after.size() - suffix));
    // Only the inserted run is cut; head and tail are kept even when they alone exceed the limit.
    if (m_limit != 0 && head.size() + kept.size() + tail.size() > m_limit) {
        std::size_t room = m_limit > head.size() + tail.size() ? m_limit - head.size() - tail.size() : 0;
        kept.resize(std::min(kept.size(), room));  // deleting from an over-long text stays possible
    }
    return head + kept + tail;
}

void Edit::AppendText(std::string_view text) {
    if (text.empty()) return;
    SetWindowText(GetWindowText() + std::string(text));
}

int Edit::GetLineCount() const {
    const std::string text = GetWindowText();
    // Counts LF only, so "a\r\nb" has 2 lines and empty text has 1.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void Edit::ScrollToEnd() { Changed(Change::Scroll, GetLineCount() - 1); }

}  // namespace ui
