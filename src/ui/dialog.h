#pragma once
// The headless dialog layer.
//
// Pages and dialogs are written against this layer, never against a toolkit.
// A `Dialog` is built from a `DialogTemplate` (data: controls in window order
// with id, kind, text, geometry in dialog units and Style bits), registered by
// id in the `TemplateRegistry`. `Create` makes its controls: a control object
// the dialog was given with `BindControl` (a page member, for example a
// device-bound edit) takes the template entry of its id, every other entry
// gets a control the dialog owns. The controls hold all state (text, check,
// items, selection, range...); there is no data exchange step.
//
// Input comes in through the dialog's input methods (`Click`, `SelectItem`,
// `TypeText`, `SetFocus`, `KeyDown`, `FireTimer`, ...), called by a front end
// when the user acts, or by tests and the CLI directly. They update the model
// first (a check box toggles, a combo selects) and then dispatch to the
// virtual handlers a page overrides: `OnNotify` (clicked, selection changed,
// text changed, focus, double-click, spin), `OnKeyDown`, `OnTimer`,
// `OnShowWindow`, `OnOK`/`OnCancel`, `OnMessage` (user messages).
//
// Requests out (message box, file dialog, wait cursor, timers, modal runs,
// main window title, event pump) go to the installed `FrontEnd` (requests.h
// has the free functions pages call). `HeadlessFrontEnd` answers from scripts
// and runs timers in virtual time; the Qt front end renders the same objects:
// it builds widgets in `FrontEnd::dialogCreated`, keeps them current through
// `Control::Observe` / `Dialog::Observe`, and forwards the user's input to the
// input methods.
//
// Names: what pages call keeps the platform's familiar PascalCase
// (`GetDlgItem`, `EnableWindow`, `SelectString`); the front-end interface is
// camelCase. Texts are Latin-1 bytes (text.h). Everything runs on one thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/button.h"
#include "ui/control.h"
#include "ui/dialog_template.h"
#include "ui/menu_item.h"
#include "ui/notification.h"
#include "ui/ui_types.h"

namespace ui {

enum class DialogChange {
    Caption,
    Visible,
    Enabled,
    Focus,     // GetFocus() changed
    Geometry,  // placement inside the parent changed
    Ended,     // EndDialog was called
    Controls,  // a control left the dialog (a bound control was destroyed)
};

// How RadioGroupFrom treats a control that is not a radio button.
enum class RadioWalk {
    StopAtNonRadio,  // the group ends there (reading a group's position)
    SkipNonRadio,    // it is passed over (writing a group's position)
};

class Dialog {
public:
    using Observer = std::function<void(Dialog&, DialogChange)>;

    // The template is looked up in the registry when the dialog is created.
    explicit Dialog(int templateId);
    // Registers `tpl` under its id, then as above.
    explicit Dialog(DialogTemplate tpl);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int GetTemplateId() const { return m_templateId; }
    // Throws std::logic_error when no template has the id.
    const DialogTemplate& GetTemplate() const;

    // --- Window life ---------------------------------------------------------

    // `control` (not owned, outlives the dialog's window) stands for template
    // entry `id` from the next Create on. Call before Create.
    void BindControl(int id, Control& control);

    // Modeless creation (a page in a tab, a child page): builds the controls,
    // tells the front end, runs OnInitDialog. The dialog starts hidden; the
    // caller shows it. `host` is the parent's control it sits in (a tab
    // control), if any. Returns false if it already exists.
    bool Create(Dialog* parent = nullptr, Control* host = nullptr);
    void DestroyWindow();
    bool IsCreated() const { return m_created; }

    // Creates, shows and runs the dialog until EndDialog; destroys its window
    // again and returns the result. -1 if it is already running.
    int DoModal(Dialog* parent = nullptr);
    // Modal: ends the run with `result`. Modeless: hides the dialog.
    void EndDialog(int result);
    bool IsModal() const { return m_modal; }
    bool IsEnded() const { return m_ended; }
    int GetResult() const { return m_result; }

    std::string GetWindowText() const { return m_caption; }
    void SetWindowText(std::string_view caption);
    bool IsWindowEnabled() const { return m_enabled; }
    void EnableWindow(bool enable = true);
    bool IsWindowVisible() const { return m_visible; }
    // Shows or hides; OnShowWindow runs when the state changes. Hiding moves
    // the focus off the dialog's controls first.
    void ShowWindow(bool show = true);

    Dialog* GetParent() const { return m_parent; }
    Control* GetHost() const { return m_host; }
    const std::vector<Dialog*>& GetChildren() const { return m_children; }
    // Placement inside the parent (or host), dialog units; empty: the front end decides.
    Rect GetPlacement() const { return m_placement; }
    void SetPlacement(const Rect& rect);

    // --- Controls ------------------------------------------------------------

    const std::vector<Control*>& GetControls() const { return m_order; }
    Control* GetDlgItem(int id) const;  // null when absent
    template <class T>
    T* GetItem(int id) const {
        return dynamic_cast<T*>(GetDlgItem(id));
    }
    // Throws std::logic_error when the id is absent or of another class.
    template <class T>
    T& Item(int id) const {
        if (T* t = GetItem<T>(id)) return *t;
        throw std::logic_error("dialog " + std::to_string(m_templateId) + ": no control " + std::to_string(id) +
                               " of the requested class");
    }

    void SetDlgItemText(int id, std::string_view text);
    std::string GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, int value);
    // The text read as a decimal integer (leading blanks, sign, digits); 0 if none.
    int GetDlgItemInt(int id) const;
    void EnableDlgItem(int id, bool enable = true);
    void ShowDlgItem(int id, bool show = true);
    void CheckDlgButton(int id, int state);
    int IsDlgButtonChecked(int id) const;
    // Checks `checkId` and unchecks the other buttons with ids first..last.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;  // 0 when none

    // Window order walks. The first control of a dialog always starts a group.
    Control* GetNextControl(const Control& control) const;  // null after the last
    // The controls of the group `control` belongs to: from the group start at
    // or before it up to (not including) the next group start.
    std::vector<Control*> GetGroup(const Control& control) const;
    // The radio group bound through `first`: first, then the following
    // controls up to the next group start, treating non-radio controls as
    // `walk` says. Only radio buttons are returned, in window order.
    std::vector<Button*> RadioGroupFrom(const Control& first, RadioWalk walk) const;

    Control* GetFocus() const { return m_focus; }
    // Moves the focus (id 0 or unknown: to no control). The old control's
    // OnKillFocus, then Notify::KillFocus, then the new one's OnSetFocus and
    // Notify::SetFocus.
    void SetFocus(int id);
    // Next (or previous) enabled, visible tab stop after the focused control.
    void NextDlgCtrl(bool previous = false);

    // --- Timers and messages -------------------------------------------------

    void SetTimer(int timerId, unsigned ms);  // one-shot: OnTimer(timerId) once
    void KillTimer(int timerId);
    bool HasTimer(int timerId) const { return m_timers.count(timerId) != 0; }
    std::intptr_t SendMessage(int msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    // Delivered from the event loop later; dropped if the dialog is gone by then.
    void PostMessage(int msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    // A message box owned by this dialog.
    int MessageBox(std::string_view text, std::string_view caption = {}, unsigned flags = 0);

    int Observe(Observer observer);
    void Unobserve(int token);

    // --- Input from a front end or a test ------------------------------------
    // Each returns false (and does nothing) when the control is missing, of
    // another kind, disabled or hidden, or the dialog is not created or is
    // disabled: a user cannot reach such a control either.

    // Button: focus, toggle (check box) or check within its group (radio),
    // then Notify::Clicked.
    bool Click(int id);
    bool DoubleClick(int id);
    // Combo box or tab control: selection `index`, then Notify::SelChange.
    // List view: that row alone selected, then Notify::ItemChanged.
    bool SelectItem(int id, int index);
    // List view row click (row -1: outside the rows, clears the selection):
    // the row alone selected, Notify::ItemChanged if that changed, Notify::Clicked.
    bool ClickItem(int id, int row);
    // A click, then Notify::DoubleClicked.
    bool DoubleClickItem(int id, int row);
    // Edit or editable combo box: focus, then each character as typed (edit:
    // Edit::TypeChar), Notify::TextChanged after each one taken.
    bool TypeText(int id, std::string_view text);
    // Edit or editable combo box edited in place by a widget: the accepted
    // text (Edit::AcceptEdit) becomes the text, then Notify::TextChanged.
    // Returns the accepted text; the widget shows it (it may differ). nullopt
    // when refused.
    std::optional<std::string> EditText(int id, std::string_view newText);
    // Spin arrow: Notify::SpinDelta with Spin::DeltaFor(up), then the position moves.
    bool PressSpin(int id, bool up);
    // A key with the focused control. OnKeyDown first; when it does not take
    // the key the dialog's own keys: Tab / Shift+Tab move the focus, Enter
    // clicks the default push button (else OnOK), Escape OnCancel. Call it on
    // the dialog that holds the focus. Returns whether the key was used.
    bool KeyDown(Key key, unsigned mods = Mod::None);
    // OnKeyDown alone, without the dialog's own keys: how a page hands a key
    // (Ctrl+Tab) on to its parent, the main window.
    bool PreTranslateKey(Key key, unsigned mods = Mod::None);
    // The window's close box: OnClose.
    void Close();
    // An entry of the context menu chosen (a right-click on the dialog's
    // background): OnCommand(id). False when the dialog is out of reach or
    // its menu has no such enabled entry.
    bool ChooseMenuItem(int id);

    // The entries of the dialog's context menu; none by default (no menu).
    virtual std::vector<MenuItem> GetContextMenu() const { return {}; }
    // A timer set with SetTimer expired (front ends call this).
    void FireTimer(int timerId);

protected:
    // After the controls exist. Return value kept for familiarity.
    virtual bool OnInitDialog() { return true; }
    // Default: Clicked on IDOK runs OnOK, on IDCANCEL OnCancel.
    virtual void OnNotify(const Notification& n);
    // Return true when the key is used (the platform's pre-translation).
    virtual bool OnKeyDown(Control* /*focused*/, Key /*key*/, unsigned /*mods*/) { return false; }
    virtual void OnTimer(int /*timerId*/) {}
    virtual void OnShowWindow(bool /*show*/) {}
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnClose() { OnCancel(); }
    virtual std::intptr_t OnMessage(int /*msg*/, std::intptr_t /*wParam*/, std::intptr_t /*lParam*/) { return 0; }
    virtual void OnDestroy() {}
    // A context menu entry was chosen.
    virtual void OnCommand(int /*commandId*/) {}

    // Sends `n` to OnNotify, as a control would.
    void Dispatch(const Notification& n) { OnNotify(n); }

private:
    friend class Control;
    bool InReach() const;
    bool Reachable(const Control* c) const;
    void Notify_(Control& c, Notify code, int item = -1, int delta = 0);
    void Changed(DialogChange what);
    void ForgetControl(Control* control);
    Control* MakeControl(const ControlTemplate& tpl);
    std::size_t IndexOf(const Control& control) const;

    int m_templateId;
    std::string m_caption;
    bool m_created = false;
    bool m_enabled = true;
    bool m_visible = false;
    bool m_modal = false;
    bool m_running = false;
    bool m_ended = false;
    int m_result = 0;
    Dialog* m_parent = nullptr;
    Control* m_host = nullptr;
    Rect m_placement;
    std::vector<Dialog*> m_children;
    std::map<int, Control*> m_bindings;
    std::vector<Control*> m_order;
    std::vector<std::unique_ptr<Control>> m_owned;
    Control* m_focus = nullptr;
    std::set<int> m_timers;
    std::vector<std::pair<int, Observer>> m_observers;
    int m_nextToken = 1;
    std::shared_ptr<Dialog*> m_alive;  // posted messages hold a weak reference
};

}  // namespace ui
