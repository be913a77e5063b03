#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/control_template.h"
#include "ui/ui_types.h"

namespace ui {

class Dialog;

// Base of every headless control: the state a platform window would hold.
// The model is the truth; a front end renders it and re-reads the part an
// observer names. Setters notify only on a real change.
class Control {
public:
    using Observer = std::function<void(Control&, Change, int index)>;

    explicit Control(Kind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int GetDlgCtrlID() const { return m_id; }
    Kind GetKind() const { return m_kind; }
    Dialog* GetParent() const { return m_parent; }

    virtual std::string GetWindowText() const { return m_text; }
    virtual void SetWindowText(std::string_view text);

    bool IsWindowEnabled() const { return m_enabled; }
    void EnableWindow(bool enable = true);
    bool IsWindowVisible() const { return m_visible; }
    void ShowWindow(bool show = true);

    unsigned GetStyle() const { return m_style; }
    bool HasStyle(unsigned bits) const { return (m_style & bits) == bits; }
    void ModifyStyle(unsigned remove, unsigned add);
    bool IsGroupStart() const { return HasStyle(Style::Group); }
    bool IsTabStop() const { return HasStyle(Style::TabStop); }

    Rect GetRect() const { return m_rect; }
    void MoveWindow(const Rect& rect);

    // 0: the dialog's font; otherwise a weight (400 normal, 700 bold).
    int GetFontWeight() const { return m_fontWeight; }
    void SetFontWeight(int weight);

    // Moves the dialog's keyboard focus here (kill-focus reaches the old one).
    void SetFocus();
    bool HasFocus() const;

    // Observers get (control, what changed, row/item or -1). Returns a token.
    int Observe(Observer observer);
    void Unobserve(int token);

protected:
    void Changed(Change what, int index = -1);
    void SetTextSilently(std::string text) { m_text = std::move(text); }

    // Whether a control of this class may stand for a template entry of `kind`
    // (a button class serves push, check and radio entries).
    virtual bool AcceptsKind(Kind kind) const { return kind == m_kind; }
    // Takes id, text, style, geometry and flags from the template; classes
    // with more state (items, multi-line) extend it.
    virtual void ApplyTemplate(const ControlTemplate& tpl);
    // Called by the dialog before it dispatches the matching notification, as
    // the platform control's own window procedure runs first.
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}

    void SetKind(Kind kind) { m_kind = kind; }

private:
    friend class Dialog;
    void Attach(Dialog* parent) { m_parent = parent; }
    void BindTo(Dialog* dialog) { m_boundTo = dialog; }

    Kind m_kind;
    int m_id = IDC_STATIC;
    std::string m_text;
    bool m_enabled = true;
    bool m_visible = true;
    unsigned m_style = 0;
    Rect m_rect;
    int m_fontWeight = 0;
    Dialog* m_parent = nullptr;
    Dialog* m_boundTo = nullptr;  // the dialog holding it in its bindings
    int m_nextToken = 1;
    std::vector<std::pair<int, Observer>> m_observers;
};

}  // namespace ui
