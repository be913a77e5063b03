/*
 * Runs a headless dialog from its registered template. Create builds one control per template
 * entry, using a control bound beforehand with BindControl when its id matches and otherwise a new
 * one the dialog owns, applies the entry, attaches it and then calls OnInitDialog; DestroyWindow
 * undoes this, children and timers first. Simulated input checks that the target is enabled,
 * visible and in reach, moves the focus, changes the control and sends a Notification through
 * OnNotify. Dialog state changes reach observers through Changed, and the front end hears of
 * creation, timers, modal runs and posted messages.
 */
#include "ui/dialog.h"

#include <algorithm>
#include <cstdlib>

#include "ui/c_static_led.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/front_end.h"
#include "ui/group_box.h"
#include "ui/list_view.h"
#include "ui/picture.h"
#include "ui/progress_bar.h"
#include "ui/requests.h"
#include "ui/spin.h"
#include "ui/static_text.h"
#include "ui/tab_control.h"
#include "ui/template_registry.h"

namespace ui {

// m_alive holds a pointer to this dialog that the destructor nulls; posted messages keep only a
// weak reference to it.
Dialog::Dialog(int templateId) : m_templateId(templateId), m_alive(std::make_shared<Dialog*>(this)) {}

// Registers the template, then behaves as if constructed from its id.
Dialog::Dialog(DialogTemplate tpl) : Dialog(tpl.id) { TemplateRegistry::Register(std::move(tpl)); }

Dialog::~Dialog() {
    *m_alive = nullptr;
    // After the alive pointer is cleared, the window is torn down and bound controls are unhooked
    // so their destructors do not call back into this dialog.
    DestroyWindow();
    for (auto& [id, control] : m_bindings) control->BindTo(nullptr);
}

const DialogTemplate& Dialog::GetTemplate() const {
    // Throws when no template with this id is registered.
    if (const DialogTemplate* tpl = TemplateRegistry::Find(m_templateId)) return *tpl;
    throw std::logic_error("no dialog template " + std::to_string(m_templateId));
}

void Dialog::BindControl(int id, Control& control) {
    // Binding after Create throws because the controls are already chosen.
    if (m_created) throw std::logic_error("BindControl after Create (dialog " + std::to_string(m_templateId) + ")");
    // Rebinding an id to another control releases the previous one.
    if (auto it = m_bindings.find(id); it != m_bindings.end() && it->second != &control) it->second->BindTo(nullptr);
    m_bindings[id] = &control;
    control.BindTo(this);
}

Control* Dialog::MakeControl(const ControlTemplate& tpl) {
    // Static labels are never looked up in the bindings; they always get a fresh owned control.
    if (tpl.id != IDC_STATIC) {
        if (auto it = m_bindings.find(tpl.id); it != m_bindings.end()) {
            Control* bound = it->second;
            // A bound control must accept the entry's kind, so a Button-derived class serves push,
            // check and radio entries alike; otherwise the error names both kinds.
            if (!bound->AcceptsKind(tpl.kind))
                throw std::logic_error("dialog " + std::to_string(m_templateId) + ": control " +
                                       std::to_string(tpl.id) + " is a " + KindName(tpl.kind) +
                                       " in the template but bound to a " + KindName(bound->GetKind()));
            return bound;
        }
    }
    std::unique_ptr<Control> c;
    switch (tpl.kind) {
        case Kind::StaticText: c = std::make_unique<StaticText>(); break;
        case Kind::GroupBox: c = std::make_unique<GroupBox>(); break;
        case Kind::Picture: c = std::make_unique<Picture>(); break;
        case Kind::Edit: c = std::make_unique<Edit>(); break;
        case Kind::ComboBox: c = std::make_unique<ComboBox>(); break;
        case Kind::PushButton:
        case Kind::CheckBox:
        case Kind::RadioButton: c = std::make_unique<Button>(tpl.kind); break;
        case Kind::ListView: c = std::make_unique<ListView>(); break;
        case Kind::ProgressBar: c = std::make_unique<ProgressBar>(); break;
        case Kind::Spin: c = std::make_unique<Spin>(); break;
        case Kind::StatusLed: c = std::make_unique<CStaticLED>(); break;
        case Kind::TabControl: c = std::make_unique<TabControl>(); break;
    }
    m_owned.push_back(std::move(c));
    return m_owned.back().get();
}

bool Dialog::Create(Dialog* parent, Control* host) {
    if (m_created) return false;
    const DialogTemplate& tpl = GetTemplate();
    std::vector<Control*> order;
    // Every control is made before any is configured; if a binding rejects its kind, the owned
    // controls made so far are dropped and the exception propagates with the dialog still
    // uncreated.
    try {
        for (const auto& entry : tpl.controls) order.push_back(MakeControl(entry));
    } catch (...) {
        m_owned.clear();
        throw;
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->ApplyTemplate(tpl.controls[i]);
        order[i]->Attach(this);
    }
    m_order = std::move(order);
    m_caption = tpl.caption;
    m_parent = parent;
    m_host = host;
    m_enabled = true;
    m_visible = false;
    m_ended = false;
    m_result = 0;
    m_focus = nullptr;
    m_created = true;
    // Registered with the parent so the parent's DestroyWindow destroys it first.
    if (m_parent) m_parent->m_children.push_back(this);
    // The front end learns of the dialog before OnInitDialog runs.
    FrontEnd::current().dialogCreated(*this);
    OnInitDialog();
    return true;
}

void Dialog::DestroyWindow() {
    if (!m_created) return;
    // Children first, as the platform destroys child windows with their parent.
    auto children = m_children;
    for (Dialog* child : children) child->DestroyWindow();
    // Iterates a copy because KillTimer erases from m_timers.
    for (int id : std::set<int>(m_timers)) KillTimer(id);
    // OnDestroy runs while the controls still exist; they are detached and owned ones freed only
    // afterwards, while bound controls survive for the next Create.
    OnDestroy();
    FrontEnd::current().dialogDestroyed(*this);
    if (m_parent) std::erase(m_parent->m_children, this);
    for (Control* c : m_order) c->Attach(nullptr);
    m_order.clear();
    m_owned.clear();
    m_focus = nullptr;
    m_parent = nullptr;
    m_host = nullptr;
    m_visible = false;
    m_created = false;
}

int Dialog::DoModal(Dialog* parent) {
    // A nested DoModal on a running dialog returns -1 at once.
    if (m_running) return -1;
    if (m_created) DestroyWindow();
    m_modal = true;
    m_running = true;
    // The guard destroys the window and clears the modal flags on every exit, including exceptions
    // from Create or the front end.
    struct Reset {
        Dialog& d;
        ~Reset() {
            d.DestroyWindow();
            d.m_modal = false;
            d.m_running = false;
        }
    } reset{*this};
    Create(parent);
    // OnInitDialog or OnShowWindow may end the dialog before the modal loop starts; then the loop
    // is skipped.
    if (!m_ended) {
        ShowWindow(true);
        if (!m_ended) FrontEnd::current().runModal(*this);
    }
    ShowWindow(false);
    return m_result;
}

void Dialog::EndDialog(int result) {
    // The result is stored even when the modal dialog has already ended, so a second EndDialog
    // changes the returned value without notifying again.
    m_result = result;
    if (m_modal) {
        if (m_ended) return;
        m_ended = true;
        Changed(DialogChange::Ended);
        FrontEnd::current().endModal(*this);
    } else {
        // A modeless dialog is only hidden, not destroyed.
        ShowWindow(false);
        Changed(DialogChange::Ended);
    }
}

void Dialog::SetWindowText(std::string_view caption) {
    if (m_caption == caption) return;
    m_caption.assign(caption);
    Changed(DialogChange::Caption);
}

void Dialog::EnableWindow(bool enable) {
    if (m_enabled == enable) return;
    m_enabled = enable;
    Changed(DialogChange::Enabled);
}

void Dialog::ShowWindow(bool show) {
    if (!m_created || m_visible == show) return;
    // Hiding takes the focus away, so the focused control's kill-focus work
    // (a field tidying its text) happens as it does when the user leaves it.
    if (!show && m_focus) SetFocus(0);
    m_visible = show;
    Changed(DialogChange::Visible);
    OnShowWindow(show);
}

void Dialog::SetPlacement(const Rect& rect) {
    if (m_placement == rect) return;
    m_placement = rect;
    Changed(DialogChange::Geometry);
}

// --- Controls ----------------------------------------------------------------

Control* Dialog::GetDlgItem(int id) const {
    // Linear search in template order; the first control with the id wins, and a missing id gives
    // nullptr.
    for (Control* c : m_order)
        if (c->GetDlgCtrlID() == id) return c;
    return nullptr;
}

void Dialog::SetDlgItemText(int id, std::string_view text) {
    if (Control* c = GetDlgItem(id)) c->SetWindowText(text);
}

std::string Dialog::GetDlgItemText(int id) const {
    Control* c = GetDlgItem(id);
    return c ? c->GetWindowText() : std::string();
}

void Dialog::SetDlgItemInt(int id, int value) { SetDlgItemText(id, std::to_string(value)); }

int Dialog::GetDlgItemInt(int id) const {
    std::string text = GetDlgItemText(id);
    // Parses leniently: leading spaces and tabs, one sign, then digits up to the first non-digit,
    // so "  -42kg" gives -42 and text without digits gives 0.
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at 2^31 keeps the value representable; negated it is exactly the int minimum,
        // while a positive overflow is clamped to the int maximum.
        if (value > 0x7FFFFFFFLL) value = 0x80000000LL;  // saturate instead of overflowing
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, -0x80000000LL, 0x7FFFFFFFLL));
}

void Dialog::EnableDlgItem(int id, bool enable) {
    if (Control* c = GetDlgItem(id)) c->EnableWindow(enable);
}

void Dialog::ShowDlgItem(int id, bool show) {
    if (Control* c = GetDlgItem(id)) c->ShowWindow(show);
}

void Dialog::CheckDlgButton(int id, int state) {
    if (auto* b = GetItem<Button>(id)) b->SetCheck(state);
}

int Dialog::IsDlgButtonChecked(int id) const {
    auto* b = GetItem<Button>(id);
    return b ? b->GetCheck() : 0;
}

void Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (Control* c : m_order) {
        int id = c->GetDlgCtrlID();
        if (id < firstId || id > lastId) continue;
        // Every Button in the id range is set, not only radio buttons, and only checkId ends
        // checked.
        if (auto* b = dynamic_cast<Button*>(c)) b->SetCheck(id == checkId ? 1 : 0);
    }
}

int Dialog::GetCheckedRadioButton(int firstId, int lastId) const {
    for (Control* c : m_order) {
        int id = c->GetDlgCtrlID();
        if (id < firstId || id > lastId) continue;
        // Returns the first checked radio button in template order, or 0.
        if (auto* b = dynamic_cast<Button*>(c); b && b->IsRadioButton() && b->GetCheck()) return id;
    }
    return 0;
}

std::size_t Dialog::IndexOf(const Control& control) const {
    auto it = std::find(m_order.begin(), m_order.end(), &control);
    // Returns m_order.size() when the control is not in the dialog, which callers treat as not
    // found.
    return static_cast<std::size_t>(it - m_order.begin());
}

Control* Dialog::GetNextControl(const Control& control) const {
    std::size_t i = IndexOf(control);
    return i + 1 < m_order.size() ? m_order[i + 1] : nullptr;
}

std::vector<Control*> Dialog::GetGroup(const Control& control) const {
    std::size_t i = IndexOf(control);
    if (i >= m_order.size()) return {};
    std::size_t start = i;
    while (start > 0 && !m_order[start]->IsGroupStart()) --start;
    std::vector<Control*> group{m_order[start]};
    for (std::size_t k = start + 1; k < m_order.size() && !m_order[k]->IsGroupStart(); ++k)
        group.push_back(m_order[k]);
    return group;
}

std::vector<Button*> Dialog::RadioGroupFrom(const Control& first, RadioWalk walk) const {
    std::vector<Button*> group;
    std::size_t i = IndexOf(first);
    if (i >= m_order.size()) return group;
    auto radio = [](Control* c) -> Button* {
        auto* b = dynamic_cast<Button*>(c);
        return b && b->IsRadioButton() ? b : nullptr;
    };
    // Starting at a non-radio control yields an empty group.
    if (Button* b = radio(m_order[i])) group.push_back(b);
    else return group;
    for (std::size_t k = i + 1; k < m_order.size() && !m_order[k]->IsGroupStart(); ++k) {
        if (Button* b = radio(m_order[k]))
            group.push_back(b);
        else if (walk == RadioWalk::StopAtNonRadio)
            break;
    }
    return group;
}

// --- Focus ---------------------------------------------------------------------

void Dialog::SetFocus(int id) {
    // Id 0 clears the focus; an unknown id also resolves to nullptr and so clears it.
    Control* target = id == 0 ? nullptr : GetDlgItem(id);
    if (target == m_focus) return;
    Control* old = m_focus;
    // m_focus changes before any handler runs, so handlers already see the new focus.
    m_focus = target;
    if (old) {
        old->OnKillFocus();
        Notify_(*old, Notify::KillFocus);
    }
    // A kill-focus handler may have moved the focus elsewhere already.
    if (m_focus != target) return;
    if (target) {
        target->OnSetFocus();
        Notify_(*target, Notify::SetFocus);
    }
    // Observers hear of the focus only when no kill-focus handler redirected it.
    Changed(DialogChange::Focus);
}

void Dialog::NextDlgCtrl(bool previous) {
    const std::size_t n = m_order.size();
    if (n == 0) return;
    // Without a focus the walk starts just outside the ends, so Tab reaches the first stop and
    // Shift+Tab the last: with n = 3 and previous, at = 0 and the first candidate is index 2.
    std::size_t at = m_focus ? IndexOf(*m_focus) : (previous ? 0 : n - 1);
    // Each control is tried once, wrapping round, with the focused one last; if none is an
    // enabled, visible tab stop, the focus stays.
    for (std::size_t step = 1; step <= n; ++step) {
        std::size_t k = previous ? (at + n - step) % n : (at + step) % n;
        Control* c = m_order[k];
        if (c->IsTabStop() && c->IsWindowEnabled() && c->IsWindowVisible()) {
            SetFocus(c->GetDlgCtrlID());
            return;
        }
    }
}

// --- Timers, messages, observers -------------------------------------------

void Dialog::SetTimer(int timerId, unsigned ms) {
    if (!m_created) return;
    m_timers.insert(timerId);
    FrontEnd::current().setTimer(*this, timerId, ms);
}

void Dialog::KillTimer(int timerId) {
    if (m_timers.erase(timerId) == 0) return;
    FrontEnd::current().killTimer(*this, timerId);
}

void Dialog::FireTimer(int timerId) {
    // The id is erased before OnTimer, so each SetTimer yields at most one OnTimer and a killed or
    // stale id is ignored.
    if (!m_created || m_timers.erase(timerId) == 0) return;
    OnTimer(timerId);
}

std::intptr_t Dialog::SendMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
    return OnMessage(msg, wParam, lParam);
}

void Dialog::PostMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
    // The callback holds only a weak reference; once the dialog's destructor has run, the message
    // is dropped.
    std::weak_ptr<Dialog*> alive = m_alive;
    FrontEnd::current().post([alive, msg, wParam, lParam] {
        if (auto p = alive.lock(); p && *p) (*p)->SendMessage(msg, wParam, lParam);
    });
}

int Dialog::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
    return ui::MessageBox(text, caption, flags, this);
}

int Dialog::Observe(Observer observer) {
    int token = m_nextToken++;
    m_observers.emplace_back(token, std::move(observer));
    return token;
}

void Dialog::Unobserve(int token) {
    std::erase_if(m_observers, [token](const auto& entry) { return entry.first == token; });
}

void Dialog::Changed(DialogChange what) {
    // Observers are called on a copy so one may unsubscribe during the call.
    auto observers = m_observers;
    for (auto& [token, observer] : observers)
        if (observer) observer(*this, what);
}

void Dialog::ForgetControl(Control* control) {
    // Called from a control's destructor: the control leaves the focus, the bindings and the
    // order, and observers hear of it only if it was in the order.
    if (m_focus == control) m_focus = nullptr;
    std::erase_if(m_bindings, [control](const auto& entry) { return entry.second == control; });
    if (std::erase(m_order, control) != 0) Changed(DialogChange::Controls);
}

// --- Input -----------------------------------------------------------------------

bool Dialog::InReach() const {
    if (!m_created) return false;
    // A dialog placed inside another (a page in its tab) is out of reach
    // while that one is disabled; a dialog with a window of its own is not.
    for (const Dialog* d = this; d; d = d->m_host ? d->m_parent : nullptr)
        if (!d->m_enabled) return false;
    return true;
}

bool Dialog::Reachable(const Control* c) const {
    // Null is unreachable; otherwise the control's own enabled and visible flags and the dialog's
    // reach all count.
    return c && c->IsWindowEnabled() && c->IsWindowVisible() && InReach();
}

void Dialog::Notify_(Control& c, Notify code, int item, int delta) {
    OnNotify(Notification{c.GetDlgCtrlID(), code, &c, item, delta});
}

void Dialog::OnNotify(const Notification& n) {
    // The default only maps clicks on IDOK and IDCANCEL to OnOK and OnCancel.
    if (n.code != Notify::Clicked) return;
    if (n.id == IDOK)
        OnOK();
    else if (n.id == IDCANCEL)
        OnCancel();
}

bool Dialog::Click(int id) {
    auto* b = GetItem<Button>(id);
    if (!Reachable(b)) return false;
    // Focus moves before the state changes, so kill-focus work on the previous control runs first.
    SetFocus(id);
    if (b->IsCheckBox()) {
        // Check boxes cycle 0, 1, 0, or 0, 1, 2, 0 with ThreeState; any state other than 0 or 1
        // goes to 0.
        int next = b->GetCheck() == 0 ? 1 : (b->GetCheck() == 1 && b->HasStyle(Style::ThreeState) ? 2 : 0);
        b->SetCheck(next);
    } else if (b->IsRadioButton()) {
        // The clicked radio button unchecks the other radio buttons of its group before checking
        // itself.
        for (Control* c : GetGroup(*b))
            if (auto* other = dynamic_cast<Button*>(c); other && other != b && other->IsRadioButton())
                other->SetCheck(0);
        b->SetCheck(1);
    }
    Notify_(*b, Notify::Clicked);
    return true;
}

bool Dialog::DoubleClick(int id) {
    Control* c = GetDlgItem(id);
    // Only buttons accept a double-click, and it neither changes their state nor moves the focus.
    if (!Reachable(c) || !dynamic_cast<Button*>(c)) return false;
    Notify_(*c, Notify::DoubleClicked);
    return true;
}

bool Dialog::SelectItem(int id, int index) {
    Control* c = GetDlgItem(id);
    if (!Reachable(c)) return false;
    if (auto* combo = dynamic_cast<ComboBox*>(c)) {
        if (index < 0 || index >= combo->GetCount()) return false;
        SetFocus(id);
        combo->SetCurSel(index);
        Notify_(*combo, Notify::SelChange);
        return true;
    }
    if (auto* tabs = dynamic_cast<TabControl*>(c)) {
        // Rejected only when SetCurSel returns a negative value and the tab is not already
        // current; unlike the other kinds, the focus stays where it is.
        if (tabs->SetCurSel(index) < 0 && tabs->GetCurSel() != index) return false;
        Notify_(*tabs, Notify::SelChange);
        return true;
    }
    if (auto* list = dynamic_cast<ListView*>(c)) {
        if (index < 0 || index >= list->GetItemCount()) return false;
        SetFocus(id);
        // ItemChanged goes out only when the selection was not already just this row, but the list
        // always ends with the row as its sole selection.
        bool changed = !list->IsItemSelected(index) || list->GetSelectedCount() != 1;
        list->ClearSelection();
        list->SetItemSelected(index, true);
        if (changed) Notify_(*list, Notify::ItemChanged, index);
        return true;
    }
    return false;
}

bool Dialog::ClickItem(int id, int row) {
    auto* list = GetItem<ListView>(id);
    if (!Reachable(list)) return false;
    // Row -1 is a click on empty space: it clears the selection and still sends Clicked with -1.
    if (row < -1 || row >= list->GetItemCount()) return false;
    SetFocus(id);
    if (row == -1) {
        list->ClearSelection();
    } else {
        bool changed = !list->IsItemSelected(row) || list->GetSelectedCount() != 1;
        list->ClearSelection();
        list->SetItemSelected(row, true);
        if (changed) Notify_(*list, Notify::ItemChanged, row);
    }
    Notify_(*list, Notify::Clicked, row);
    return true;
}

bool Dialog::DoubleClickItem(int id, int row) {
    if (!ClickItem(id, row)) return false;
    auto* list = GetItem<ListView>(id);
    if (!Reachable(list)) return true;  // the click's handler disabled it
    Notify_(*list, Notify::DoubleClicked, row);
    return true;
}

bool Dialog::TypeText(int id, std::string_view text) {
    Control* c = GetDlgItem(id);
    if (!Reachable(c)) return false;
    auto* edit = dynamic_cast<Edit*>(c);
    auto* combo = dynamic_cast<ComboBox*>(c);
    if (!edit && !(combo && !combo->IsDropDownList())) return false;
    SetFocus(id);
    bool any = false;
    for (char ch : text) {
        // A handler may disable the field or move the focus while we type.
        if (!Reachable(c) || m_focus != c) break;
        bool taken;
        if (edit) {
            taken = edit->TypeChar(ch);
        } else {
            std::string t = combo->GetWindowText();
            // For a combo box, character 8 removes the last character if any and character 13 is
            // refused; every other byte is appended.
            if (ch == 8) {
                taken = !t.empty();
                if (taken) t.pop_back();
            } else {
                taken = ch != 13;
                if (taken) t.push_back(ch);
            }
            if (taken) combo->SetWindowText(t);
        }
        if (taken) {
            any = true;
            Notify_(*c, Notify::TextChanged);
        }
    }
    return any;
}

std::optional<std::string> Dialog::EditText(int id, std::string_view newText) {
    Control* c = GetDlgItem(id);
    if (!Reachable(c)) return std::nullopt;
    auto* edit = dynamic_cast<Edit*>(c);
    auto* combo = dynamic_cast<ComboBox*>(c);
    if (!edit && !(combo && !combo->IsDropDownList())) return std::nullopt;
    std::string before = c->GetWindowText();
    // An edit may alter or refuse the replacement through AcceptEdit, while a combo box takes it
    // as given; the accepted text is returned even when unchanged.
    std::string accepted = edit ? edit->AcceptEdit(before, newText) : std::string(newText);
    if (accepted != before) {
        c->SetWindowText(accepted);
        Notify_(*c, Notify::TextChanged);
    }
    return accepted;
}

bool Dialog::PressSpin(int id, bool up) {
    auto* spin = GetItem<Spin>(id);
    if (!Reachable(spin)) return false;
    int delta = spin->DeltaFor(up);
    // The owner is notified with the delta before the spin applies it.
    Notify_(*spin, Notify::SpinDelta, -1, delta);
    spin->Step(delta);
    return true;
}

bool Dialog::KeyDown(Key key, unsigned mods) {
    if (!m_created || !m_enabled) return false;
    // OnKeyDown gets the first chance with the focused control, which may be null; returning true
    // swallows the key.
    if (OnKeyDown(m_focus, key, mods)) return true;
    switch (key) {
        case Key::Tab:
            // Tab with Ctrl or Alt is left to others; Shift reverses the direction.
            if (mods & (Mod::Ctrl | Mod::Alt)) return false;
            NextDlgCtrl((mods & Mod::Shift) != 0);
            return true;
        case Key::Enter: {
            // Enter inside a multi-line edit is not handled here.
            if (auto* e = dynamic_cast<Edit*>(m_focus); e && e->IsMultiLine()) return false;
            // Otherwise the first reachable default push button in template order is clicked; with
            // none, OnOK runs.
            for (Control* c : m_order)
                if (auto* b = dynamic_cast<Button*>(c); b && b->IsPushButton() && b->HasStyle(Style::DefaultButton))
                    if (Reachable(b)) return Click(b->GetDlgCtrlID());
            OnOK();
            return true;
        }
        case Key::Escape:
            OnCancel();
            return true;
        default:
            return false;
    }
}

bool Dialog::PreTranslateKey(Key key, unsigned mods) {
    // Only OnKeyDown is offered the key; Tab, Enter and Escape get no default handling here.
    return m_created && m_enabled && OnKeyDown(m_focus, key, mods);
}

void Dialog::Close() {
    if (m_created) OnClose();
}

bool Dialog::ChooseMenuItem(int id) {
    // Menu commands need a visible dialog in reach; the first menu entry with the id decides, and
    // a disabled one is refused.
    if (!m_visible || !InReach()) return false;
    for (const MenuItem& item : GetContextMenu()) {
        if (item.id != id) continue;
        if (!item.enabled) return false;
        OnCommand(id);
        return true;
    }
    return false;
}

}  // namespace ui
