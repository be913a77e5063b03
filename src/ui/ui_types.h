#pragma once
#include <cstdint>

// Small value types shared by the controls, dialogs and front ends.
namespace ui {

enum class Kind {
    StaticText,
    GroupBox,
    Picture,
    Edit,
    ComboBox,
    PushButton,
    CheckBox,
    RadioButton,
    ListView,
    ProgressBar,
    Spin,
    StatusLed,
    TabControl,
};

const char* KindName(Kind kind);

// Style bits of a control (template and run time). Bits that do not apply to a
// control's kind are kept but ignored.
namespace Style {
inline constexpr unsigned Group = 1u << 0;       // starts a group (radio walk, arrow keys)
inline constexpr unsigned TabStop = 1u << 1;
inline constexpr unsigned Disabled = 1u << 2;    // template only: created disabled
inline constexpr unsigned Hidden = 1u << 3;      // template only: created invisible
inline constexpr unsigned MultiLine = 1u << 4;   // edit
inline constexpr unsigned ReadOnly = 1u << 5;    // edit
inline constexpr unsigned VScroll = 1u << 6;     // multi-line edit, list view
inline constexpr unsigned DropDownList = 1u << 7;  // combo box: pick from the list only (else editable)
inline constexpr unsigned Sort = 1u << 8;        // combo box: AddString keeps the items sorted
inline constexpr unsigned DefaultButton = 1u << 9;  // push button pressed by Enter
inline constexpr unsigned ThreeState = 1u << 10;  // check box cycles 0, 1, 2
inline constexpr unsigned FullRowSelect = 1u << 11;  // list view
inline constexpr unsigned ShowSelAlways = 1u << 12;  // list view: selection shown without focus
inline constexpr unsigned SingleSel = 1u << 13;  // list view
inline constexpr unsigned NoColumnHeader = 1u << 14;  // list view
inline constexpr unsigned Vertical = 1u << 15;   // progress bar, spin (default for spin: vertical arrows)
inline constexpr unsigned Horizontal = 1u << 16;  // spin with left/right arrows
inline constexpr unsigned Wrap = 1u << 17;       // spin position wraps at the range ends
inline constexpr unsigned AlignCenter = 1u << 18;  // static text, edit
inline constexpr unsigned AlignRight = 1u << 19;   // static text, edit
inline constexpr unsigned Sunken = 1u << 20;     // static text with a sunken frame (status lines)
inline constexpr unsigned Number = 1u << 21;     // edit: digits only (a filter the front end may also show)
inline constexpr unsigned CenterImage = 1u << 22;  // picture
}  // namespace Style

// Geometry in dialog units (x: quarter of the average character width, y: eighth
// of the character height), relative to the owning dialog's client area.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// What changed in a control; observers re-read the part named. `index` is the
// row, item or line concerned where one is, else -1.
enum class Change {
    Text,
    Enabled,
    Visible,
    Style,
    Geometry,
    Font,
    Check,          // button check state
    Items,          // combo box / tab control items, list view rows or columns: re-read all
    Item,           // one list view row (index) or combo item changed its text
    Selection,      // combo / list view / tab selection
    Range,          // progress bar, spin
    Position,       // progress bar, spin
    State,          // status LED icon index
    Image,          // picture resource, image strip of a list view
    EnsureVisible,  // list view: scroll row `index` into view
    Scroll,         // multi-line edit: show line `index` (the last line after ScrollToEnd)
    Limits,         // edit length limit, read-only flag
};

// Notifications from a control to its dialog.
enum class Notify {
    Clicked,        // button pressed; list view row clicked (item = row, -1 outside rows)
    DoubleClicked,  // list view row (item = row) or button double-clicked
    SelChange,      // combo box or tab control selection changed by the user
    TextChanged,    // edit text or editable combo text changed by the user
    SetFocus,
    KillFocus,
    ItemChanged,    // list view selection changed by the user (item = newly selected row)
    SpinDelta,      // spin arrow pressed: delta = the step it reports (before the position moves)
};

// Keys the dialogs look at; characters arrive through an edit's TypeChar.
enum class Key {
    Other,
    Tab,
    Enter,
    Escape,
    Backspace,
    Delete,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    F1,
};

namespace Mod {
inline constexpr unsigned None = 0;
inline constexpr unsigned Shift = 1;
inline constexpr unsigned Ctrl = 2;
inline constexpr unsigned Alt = 4;
}  // namespace Mod

// Dialog result and message box answer codes, with the platform's values.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr int WM_USER = 0x400;

// Return value of combo box and list operations that find nothing.
inline constexpr int CB_ERR = -1;

}  // namespace ui
