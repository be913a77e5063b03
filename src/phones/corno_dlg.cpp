/*
 * Runs the Corno telephone page, and keeps which controls are enabled in step with the call types,
 * the advanced check box and the input functions. A read or a write first opens the port and
 * checks the device type, filling in the hardware and software revisions. It then moves this
 * page's controls, followed by the SMS page's, between the begin and end programming commands.
 * FinishTransfer, reached through EndOperation, closes the port and resets the progress display.
 * The SMS child page is created at init, and is shown by disabling the main window and hidden
 * again on its done message. Settings files route the "SMS Data" object to it.
 */
#include "phones/corno_dlg.h"

#include <cstdio>

#include "phones/corno_settings.h"
#include "ui/requests.h"
#include "ui/text.h"

CCornoDlg::CCornoDlg() : CDialogP_VK(Template()), m_settings(CornoSettings()) {
    UseSettings(m_settings);
    BindControl(IDC_PROGRESS, m_progress);
    BindControl(IDC_STATUS_LED, m_statusLed);
    BindControl(IDC_SMS_LED, m_smsLed);
    SetStatusDisplay({&m_statusLed, &m_progress, IDC_STATUS_TEXT});
}

CCornoDlg::~CCornoDlg() { DestroyWindow(); }

bool CCornoDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    SetStatusText("");
    m_statusLed.SetState(kLedIdle);
    m_smsLed.SetState(kLedSmsUnknown);
    m_smsDlg.SetChildInfo(kSmsIdBase, corno::kSmsObjectName, this);
    m_smsDlg.Create(this);
    // The SMS page must exist before ApplyEnablingRules runs, because the SMS lamp is only set
    // once m_smsDlg.IsCreated(). BackupAllControls comes last so that the backup holds the start
    // values, which SetDefault's RestoreAllControls returns to.
    SetStartValues();
    ApplyEnablingRules();
    BackupAllControls();
    return true;
}

// Rows 4 and 5 are the LMS and test alarm numbers. Mapping their item 1 to kCallTypeCpc lets the
// alarm-type comparison in ApplyEnablingRules work for these rows as well.
void CCornoDlg::SetStartValues() {
    // The LMS and test numbers offer P100 and CPC only; CPC keeps its value 3.
    for (int i = 4; i < kNumberRows; ++i) Setting<CComboBoxDv_Short>(IDC_CALL_TYPE[i]).SetItemValue(1, kCallTypeCpc);
    m_settings.ApplyStartValues();
}

// A row's alarm type is enabled only while its call type is CPC.
void CCornoDlg::ApplyEnablingRules() {
    for (int i = 0; i < kNumberRows; ++i)
        EnableDlgItem(IDC_ALARM_TYPE[i], Setting<CComboBoxDv_Short>(IDC_CALL_TYPE[i]).GetValue() == kCallTypeCpc);

    if (m_smsDlg.IsCreated()) m_smsLed.SetState(m_smsDlg.IsAnyMessageSet() ? kLedSmsSet : kLedSmsNotSet);

    const bool advanced = Setting<CButtonDv>(IDC_ADVANCED).IsChecked();
    for (int id : {IDC_PIN, IDC_UNIT, IDC_REDIAL, IDC_AUTO_ANSWER, IDC_TEST_DAYS, IDC_ALARM_DELAY, IDC_OUTPUT_STANDARD,
                   IDC_OUTPUT_EN8170, IDC_OUTPUT_DTMF})
        EnableDlgItem(id, advanced);
    for (int n = 0; n < 2; ++n) {
        const InputIds& ids = kInput[n];
        EnableDlgItem(ids.function, advanced);
        EnableDlgItem(ids.contactNo, advanced);
        EnableDlgItem(ids.contactNc, advanced);
        // An input's LMS fields need both the advanced box and function 2. For example, advanced
        // checked with input 1 on function 2 enables its LMS code, value and unit controls; with
        // advanced unchecked they are disabled whatever the function.
        const bool lms = advanced && Setting<CComboBoxDv_Short>(ids.function).GetValue() == kInputFunctionLms;
        for (int id : {ids.lmsCode, ids.value, ids.unitMin, ids.unitSec, ids.unitCounts}) EnableDlgItem(id, lms);
    }
}

// --- Device operations -------------------------------------------------------------

bool CCornoDlg::OpenAndIdentify(unsigned port, std::uint32_t baud) {
    if (!OpenPort(port, baud)) return false;
    const auto failure = CatchFailure([this] {
        // The identify answer must carry device type 12 in its high byte, and its low byte is the
        // hardware revision. For example, 0x0C03 shows "HW rev 3". A version answer of 0x0105
        // shows "SW rev 1.05".
        const std::uint16_t identity =
            Identify(corno::kCmdIdentify, corno::kQueryTimeoutMs,
                     [](std::uint16_t answer) { return (answer >> 8) == corno::kDeviceType; }, corno::kConnectionFailed,
                     corno::kNotCorno);
        char text[32];
        std::snprintf(text, sizeof text, "HW rev %d", identity & 0xFF);
        SetDlgItemText(IDC_HW_REV, text);
        const std::uint16_t version = m_link.sendCommand(corno::kCmdVersion, 0, corno::kQueryTimeoutMs);
        std::snprintf(text, sizeof text, "SW rev %d.%02d", version >> 8, version & 0xFF);
        SetDlgItemText(IDC_SW_REV, text);
    });
    // Nothing was transferred: the port closes and the status line stays as it was.
    if (failure) {
        // The port is closed before the failure is shown, so no half-open port is left behind a
        // message box.
        ClosePort();
        ShowFailure(*failure);
        return false;
    }
    ApplyEnablingRules();
    return true;
}

void CCornoDlg::FinishTransfer() {
    ClosePort();
    m_progress.SetPos(0);
    m_statusLed.SetState(kLedIdle);
    SetStatusText("Done");
    ApplyEnablingRules();
}

template <class F>
bool CCornoDlg::Transfer(F&& transfer) {
    return RunOnOpenPort([&] {
        // Begin programming is sent before any parameter. This page's controls then go before the
        // SMS page's, and the SMS page is handed this page's link.
        m_link.sendCommand(corno::kCmdBeginProgramming, 0, corno::kProgrammingTimeoutMs);
        transfer();
        // Reached only when everything went through: after a failure the
        // unit is not told that programming has ended.
        m_link.sendCommand(corno::kCmdEndProgramming, 0, corno::kProgrammingTimeoutMs);
    });
}

bool CCornoDlg::Read() {
    if (!OpenAndIdentify(GetLocalPort(), corno::kBaud)) return false;
    return Transfer([this] {
        ReadAllControls(&m_progress, nullptr);
        m_smsDlg.ReadAllControls(&m_progress, &m_link);
    });
}

bool CCornoDlg::Write() {
    // Anything other than Yes returns false before the port is touched.
    if (ui::AfxMessageBox(kWriteQuestion, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return false;
    if (!OpenAndIdentify(GetLocalPort(), corno::kBaud)) return false;
    return Transfer([this] {
        WriteAllControls(&m_progress, nullptr);
        m_smsDlg.WriteAllControls(&m_progress, &m_link);
    });
}

void CCornoDlg::SetDefault() {
    // This returns to the backup taken at the end of OnInitDialog.
    RestoreAllControls();
    m_smsDlg.RestoreAllControls();
    ApplyEnablingRules();
}

void CCornoDlg::ShowSmsPage() {
    // The main window stays disabled until OnMessage receives the SMS page's done message.
    if (ui::Dialog* main = GetParent()) main->EnableWindow(false);
    m_smsDlg.ShowWindow(true);
}

std::intptr_t CCornoDlg::OnMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
    // Only the child's done message is handled here. The rules are re-applied after hiding the
    // page so that the SMS lamp reflects the edited messages.
    if (msg != CDialogPVK_Child::kDoneMessage) return CDialogP_VK::OnMessage(msg, wParam, lParam);
    if (ui::Dialog* main = GetParent()) main->EnableWindow(true);
    m_smsDlg.ShowWindow(false);
    ApplyEnablingRules();
    return 0;
}

// --- Files ---------------------------------------------------------------------------

std::string CCornoDlg::OpenSettings(const std::string& name) {
    // Loaded values can change call types, input functions and the advanced box, so the enabling
    // is recomputed.
    const std::string opened = CDialogP_VK::OpenSettings(name);
    ApplyEnablingRules();
    return opened;
}

void CCornoDlg::LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) {
    // Only the SMS object goes to the child; every other object type goes to the base.
    if (m_smsDlg.IsType(typeName)) {
        m_smsDlg.LoadObjectRecords(data, length);
        return;
    }
    CDialogP_VK::LoadConfigObject(typeName, length, data);
}

// --- Notifications -----------------------------------------------------------------

void CCornoDlg::OnNotify(const ui::Notification& n) {
    if (n.code == ui::Notify::Clicked) {
        switch (n.id) {
            case IDC_READ: Read(); return;
            case IDC_WRITE: Write(); return;
            case IDC_SET_DEFAULT: SetDefault(); return;
            case IDC_SMS: ShowSmsPage(); return;
            case IDC_OPEN_FILE: OpenSettings(""); return;
            case IDC_SAVE_FILE: SaveSettings(""); return;
            case IDC_ADVANCED: ApplyEnablingRules(); return;
            default: break;
        }
    } else if (n.code == ui::Notify::SelChange) {
        // A selection change on an input function or a call type combo only re-applies the rules
        // and does not reach the base; every other notification falls through to
        // CDialogP_VK::OnNotify.
        bool rules = n.id == kInput[0].function || n.id == kInput[1].function;
        for (int id : IDC_CALL_TYPE) rules = rules || n.id == id;
        if (rules) return ApplyEnablingRules();
    }
    CDialogP_VK::OnNotify(n);
}
