/*
 * Builds the SMS page's dialog template in code and runs the page's small behaviour. Template lays
 * out the four kEventTable groups in a two-by-two grid and adds a Done button. The constructor
 * passes that template to the base class and binds the CornoSmsSettings rows, whose start values
 * go in at OnInitDialog. Done, Escape and the close box all end the page through OnOK. IsEventSet
 * and IsAnyMessageSet judge the events from the controls' current text.
 */
#include "phones/corno_sms_data_dlg.h"

#include "phones/corno_sms_settings.h"

namespace {

// One event group: its frame, the destinations in a frame of their own and
// the message beside them.
constexpr int kGroupWidth = 214;
constexpr int kGroupHeight = 90;

// Destination rows are 17 units apart and start 26 below the group top, so the third row sits at y
// + 60, inside the 70-high destinations frame that starts at y + 12.
void AddEvent(std::vector<ui::ControlTemplate>& c, const CCornoSmsDataDlg::Event& e, int x, int y) {
    using ui::Kind;
    namespace S = ui::Style;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, e.title, x, y, kGroupWidth, kGroupHeight});
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "SMS Destinations", x + 7, y + 12, 86, 70});
    static const char* const kNumbers[] = {"1:", "2:", "3:"};
    // kNumbers holds one label per destination, so it has to grow with kDestinations.
    for (int n = 0; n < CCornoSmsDataDlg::kDestinations; ++n) {
        const int row = y + 26 + n * 17;
        c.push_back({Kind::StaticText, ui::IDC_STATIC, kNumbers[n], x + 14, row + 2, 10, 8});
        c.push_back({Kind::Edit, e.destinationIds[n], "", x + 26, row, 60, 12, S::TabStop | S::Group});
    }
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Message: (max 128 characters)", x + 100, y + 12, 108, 8});
    c.push_back({Kind::Edit, e.messageId, "", x + 100, y + 23, 107, 59,
                 S::TabStop | S::Group | S::MultiLine | S::VScroll});
}

}  // namespace

ui::DialogTemplate CCornoSmsDataDlg::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.caption = "SMS Messages";
    // Two groups side by side, with 7-unit margins at the left, between them and at the right,
    // give 2 * 214 + 21 = 449. The height leaves room below the groups for the Done button.
    tpl.width = 2 * kGroupWidth + 21;
    tpl.height = 2 * kGroupHeight + 42;
    // Event i goes to column i % 2 and row i / 2, so event 3 lands at x = 7 + 221 = 228 and y = 7
    // + 97 = 104.
    for (int i = 0; i < kEvents; ++i)
        AddEvent(tpl.controls, kEventTable[static_cast<std::size_t>(i)], 7 + (i % 2) * (kGroupWidth + 7),
                 7 + (i / 2) * (kGroupHeight + 7));
    // The button keeps 7 units from the right and bottom edges: x = 449 - 57 = 392 and y = 222 -
    // 21 = 201.
    tpl.controls.push_back({ui::Kind::PushButton, IDC_DONE, "&Done", tpl.width - 57, tpl.height - 21, 50, 14,
                            ui::Style::TabStop | ui::Style::Group | ui::Style::DefaultButton});
    return tpl;
}

CCornoSmsDataDlg::CCornoSmsDataDlg() : CDialogPVK_Child(Template()), m_settings(CornoSmsSettings()) {
    UseSettings(m_settings);
}

CCornoSmsDataDlg::~CCornoSmsDataDlg() = default;

bool CCornoSmsDataDlg::OnInitDialog() {
    CDialogPVK_Child::OnInitDialog();
    // The start values go in after the base init, once the controls exist.
    m_settings.ApplyStartValues();
    return true;
}

void CCornoSmsDataDlg::OnNotify(const ui::Notification& n) {
    if (n.code == ui::Notify::Clicked && n.id == IDC_DONE) return OnOK();
    CDialogPVK_Child::OnNotify(n);
}

void CCornoSmsDataDlg::OnShowWindow(bool show) {
    CDialogPVK_Child::OnShowWindow(show);
    // Each time the page is shown, focus goes to the first destination of the first event.
    if (show) SetFocus(kEventTable[0].destinationIds[0]);
}

void CCornoSmsDataDlg::OnCancel() { OnOK(); }

bool CCornoSmsDataDlg::IsEventSet(int event) const {
    // An out-of-range event counts as not set instead of indexing past kEventTable.
    if (event < 0 || event >= kEvents) return false;
    const Event& e = kEventTable[static_cast<std::size_t>(event)];
    if (GetDlgItemText(e.messageId).empty()) return false;
    for (int id : e.destinationIds)
        if (!GetDlgItemText(id).empty()) return true;
    return false;
}

bool CCornoSmsDataDlg::IsAnyMessageSet() const {
    for (int i = 0; i < kEvents; ++i)
        if (IsEventSet(i)) return true;
    return false;
}
