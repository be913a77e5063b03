/*
 * Implements the base control: each setter compares with the stored value and calls Changed only
 * on a difference, observers live in a token-keyed list, and focus requests go to the parent
 * dialog. KindName gives the readable kind used in the dialog's binding errors.
 */
#include "ui/control.h"

#include <algorithm>

#include "ui/dialog.h"

namespace ui {

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::StaticText: return "static";
        case Kind::GroupBox: return "group box";
        case Kind::Picture: return "picture";
        case Kind::Edit: return "edit";
        case Kind::ComboBox: return "combo box";
        case Kind::PushButton: return "push button";
        case Kind::CheckBox: return "check box";
        case Kind::RadioButton: return "radio button";
        case Kind::ListView: return "list view";
        case Kind::ProgressBar: return "progress bar";
        case Kind::Spin: return "spin";
        case Kind::StatusLed: return "status LED";
        case Kind::TabControl: return "tab control";
    }
    // Reached only for a value outside the listed kinds.
    return "control";
}

Control::Control(Kind kind) : m_kind(kind) {}

Control::~Control() {
    // A page member destroyed before its dialog leaves it cleanly.
    if (m_boundTo) m_boundTo->ForgetControl(this);
    // The parent is told separately only when it is a different dialog, so no dialog is told
    // twice.
    if (m_parent && m_parent != m_boundTo) m_parent->ForgetControl(this);
}

void Control::SetWindowText(std::string_view text) {
    if (m_text == text) return;
    m_text.assign(text);
    Changed(Change::Text);
}

void Control::EnableWindow(bool enable) {
    if (m_enabled == enable) return;
    m_enabled = enable;
    Changed(Change::Enabled);
}

void Control::ShowWindow(bool show) {
    if (m_visible == show) return;
    m_visible = show;
    Changed(Change::Visible);
}

void Control::ModifyStyle(unsigned remove, unsigned add) {
    // Removal is applied before addition, so a bit in both masks ends up set.
    unsigned style = (m_style & ~remove) | add;
    if (style == m_style) return;
    m_style = style;
    Changed(Change::Style);
}

void Control::MoveWindow(const Rect& rect) {
    if (m_rect == rect) return;
    m_rect = rect;
    Changed(Change::Geometry);
}

void Control::SetFontWeight(int weight) {
    if (m_fontWeight == weight) return;
    m_fontWeight = weight;
    Changed(Change::Font);
}

void Control::SetFocus() {
    // Without a parent this does nothing.
    if (m_parent) m_parent->SetFocus(m_id);
}

bool Control::HasFocus() const { return m_parent && m_parent->GetFocus() == this; }

int Control::Observe(Observer observer) {
    // Tokens start at 1 and only grow, so one control never hands out the same token twice.
    int token = m_nextToken++;
    m_observers.emplace_back(token, std::move(observer));
    return token;
}

void Control::Unobserve(int token) {
    std::erase_if(m_observers, [token](const auto& entry) { return entry.first == token; });
}

void Control::Changed(Change what, int index) {
    // A copy, so an observer may unsubscribe itself while being told.
    auto observers = m_observers;
    for (auto& [token, observer] : observers)
        if (observer) observer(*this, what, index);
}

void Control::ApplyTemplate(const ControlTemplate& tpl) {
    m_id = tpl.id;
    m_text = tpl.text;
    // Disabled and Hidden become the enabled and visible flags and stay out of the style bits, so
    // HasStyle never reports them.
    m_style = tpl.style & ~(Style::Disabled | Style::Hidden);
    m_enabled = !(tpl.style & Style::Disabled);
    m_visible = !(tpl.style & Style::Hidden);
    m_rect = Rect{tpl.x, tpl.y, tpl.w, tpl.h};
    // Every template application resets the font to the dialog's own.
    m_fontWeight = 0;
}

}  // namespace ui
