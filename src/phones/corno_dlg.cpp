#include "phones/corno_dlg.h"

#include <cstdio>

#include "ui/requests.h"
#include "ui/text.h"

namespace {

constexpr const char* kRowNames[CCornoDlg::kNumberRows] = {"First", "Second", "Third", "Fourth", "LMS", "Test Alarm"};

}  // namespace

CCornoDlg::CCornoDlg() : CDialogP_VK(Template()) {
    for (int i = 0; i < kNumberRows; ++i) {
        BindControl(IDC_NUMBER[i], m_number[i]);
        BindControl(IDC_CALL_TYPE[i], m_callType[i]);
        BindControl(IDC_ALARM_TYPE[i], m_alarmType[i]);
    }
    BindControl(IDC_P100_ID, m_p100Id);
    BindControl(IDC_CPC_ID, m_cpcId);
    BindControl(IDC_Q23_ID, m_q23Id);
    BindControl(IDC_DETECT_DIALTONE, m_detectDialtone);
    BindControl(IDC_HOTLINE, m_hotline);
    BindControl(IDC_CONNECT_MESSAGE, m_connectMessage);
    BindControl(IDC_ALARM_MESSAGE, m_alarmMessage);
    BindControl(IDC_END_MESSAGE, m_endMessage);
    BindControl(IDC_ADVANCED, m_advanced);
    BindControl(IDC_PIN, m_pin);
    BindControl(IDC_UNIT, m_unit);
    BindControl(IDC_REDIAL, m_redial);
    BindControl(IDC_AUTO_ANSWER, m_autoAnswer);
    BindControl(IDC_TEST_DAYS, m_testDays);
    BindControl(IDC_RECEIPT, m_receipt);
    BindControl(IDC_ALARM_DELAY, m_alarmDelay);
    BindControl(IDC_BREAK_ON_NEW, m_breakOnNew);
    BindControl(IDC_RESET_ACTIVE, m_resetActive);
    BindControl(IDC_OUTPUT_STANDARD, m_outputMode);
    for (int n = 0; n < 2; ++n) {
        BindControl(kInput[n].function, m_input[n].function);
        BindControl(kInput[n].contactNo, m_input[n].contact);
        BindControl(kInput[n].lmsCode, m_input[n].lmsCode);
        BindControl(kInput[n].value, m_input[n].value);
        BindControl(kInput[n].unitMin, m_input[n].unit);
    }
    BindControl(IDC_SERIAL, m_serial);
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
    SetStartValues();
    m_serial.m_bSend = false;
    ApplyEnablingRules();
    BackupAllControls();
    return true;
}

void CCornoDlg::SetStartValues() {
    static constexpr int kAlarmTypes[kNumberRows] = {10, 10, 10, 10, 17, 26};
    for (int i = 0; i < kNumberRows; ++i) {
        m_number[i].SetLimitText(static_cast<std::size_t>(m_number[i].GetMaxLength()));
        m_number[i].SetText("");
        // The LMS and test numbers offer P100 and CPC only; CPC keeps its value 3.
        if (i >= 4) m_callType[i].SetItemValue(1, kCallTypeCpc);
        m_callType[i].SelectValue(i < 4 ? 1 : 0);
        m_alarmType[i].SetMaximum(99);
        m_alarmType[i].SetLimitText(2);
        m_alarmType[i].SetInt(kAlarmTypes[i]);
    }
    const struct {
        CEditDv_Num& edit;
        int digits;
        bool cut;  // longer texts are cut, not only refused when typed
    } ids[] = {{m_p100Id, 8, true}, {m_cpcId, 6, false}, {m_q23Id, 12, true}};
    for (const auto& id : ids) {
        id.edit.SetLimitText(static_cast<std::size_t>(id.digits));
        if (id.cut) id.edit.SetMaxLength(id.digits);
        id.edit.SetAllowEmpty(true);
        id.edit.SetText("");
    }
    m_detectDialtone.SetCheckValue(1);
    m_hotline.SetCheckValue(0);
    m_connectMessage.SetCheckValue(0);
    m_alarmMessage.SetCheckValue(0);
    m_endMessage.SetCheckValue(0);
    m_advanced.SetCheckValue(1);

    m_pin.SetMaxLength(4);
    m_pin.SetLimitText(4);
    m_pin.SetDigits(4);
    m_pin.SetText("5829");
    const struct {
        CEditDv_Num_Short& edit;
        std::uint32_t minimum, maximum;
        int start;
    } numbers[] = {
        {m_unit, 0, 9, 0}, {m_redial, 2, 50, 8}, {m_autoAnswer, 0, 16, 2}, {m_testDays, 0, 99, 0}, {m_alarmDelay, 0, 60, 5},
    };
    for (const auto& n : numbers) {
        n.edit.SetMinimum(n.minimum);
        n.edit.SetMaximum(n.maximum);
        n.edit.SetLimitText(std::to_string(n.maximum).size());
        n.edit.SetInt(n.start);
    }
    m_receipt.SelectValue(0);
    m_breakOnNew.SetCheckValue(1);
    m_resetActive.SetCheckValue(0);
    m_outputMode.SetCheckValue(0);
    for (Input& input : m_input) {
        input.function.SelectValue(0);
        input.contact.SetCheckValue(0);
        input.lmsCode.SetLimitText(4);
        input.lmsCode.SetText("");
        input.value.SetLimitText(5);
        input.value.SetText("");
        input.unit.SetCheckValue(0);
    }
    m_serial.SetText("");
}

void CCornoDlg::ApplyEnablingRules() {
    for (int i = 0; i < kNumberRows; ++i) m_alarmType[i].EnableWindow(m_callType[i].GetValue() == kCallTypeCpc);

    if (m_smsDlg.IsCreated()) m_smsLed.SetState(m_smsDlg.IsAnyMessageSet() ? kLedSmsSet : kLedSmsNotSet);

    const bool advanced = m_advanced.IsChecked();
    for (int id : {IDC_PIN, IDC_UNIT, IDC_REDIAL, IDC_AUTO_ANSWER, IDC_TEST_DAYS, IDC_ALARM_DELAY, IDC_OUTPUT_STANDARD,
                   IDC_OUTPUT_EN8170, IDC_OUTPUT_DTMF})
        EnableDlgItem(id, advanced);
    for (int n = 0; n < 2; ++n) {
        const InputIds& ids = kInput[n];
        EnableDlgItem(ids.function, advanced);
        EnableDlgItem(ids.contactNo, advanced);
        EnableDlgItem(ids.contactNc, advanced);
        const bool lms = advanced && m_input[n].function.GetValue() == kInputFunctionLms;
        for (int id : {ids.lmsCode, ids.value, ids.unitMin, ids.unitSec, ids.unitCounts}) EnableDlgItem(id, lms);
    }
}

// --- Device operations -------------------------------------------------------------

bool CCornoDlg::OpenAndIdentify(unsigned port, std::uint32_t baud) {
    if (!OpenPort(port, baud)) return false;
    const auto failure = CatchFailure([this] {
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
    if (ui::AfxMessageBox(kWriteQuestion, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return false;
    if (!OpenAndIdentify(GetLocalPort(), corno::kBaud)) return false;
    return Transfer([this] {
        WriteAllControls(&m_progress, nullptr);
        m_smsDlg.WriteAllControls(&m_progress, &m_link);
    });
}

void CCornoDlg::SetDefault() {
    RestoreAllControls();
    m_smsDlg.RestoreAllControls();
    ApplyEnablingRules();
}

void CCornoDlg::ShowSmsPage() {
    if (ui::Dialog* main = GetParent()) main->EnableWindow(false);
    m_smsDlg.ShowWindow(true);
}

std::intptr_t CCornoDlg::OnMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) {
    if (msg != CDialogPVK_Child::kDoneMessage) return CDialogP_VK::OnMessage(msg, wParam, lParam);
    if (ui::Dialog* main = GetParent()) main->EnableWindow(true);
    m_smsDlg.ShowWindow(false);
    ApplyEnablingRules();
    return 0;
}

// --- Files ---------------------------------------------------------------------------

std::string CCornoDlg::OpenSettings(const std::string& name) {
    const std::string opened = CDialogP_VK::OpenSettings(name);
    ApplyEnablingRules();
    return opened;
}

void CCornoDlg::LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) {
    if (m_smsDlg.IsType(typeName)) {
        m_smsDlg.LoadObjectRecords(data, length);
        return;
    }
    CDialogP_VK::LoadConfigObject(typeName, length, data);
}

std::string CCornoDlg::GetControlLabel(int id) const {
    for (int i = 0; i < kNumberRows; ++i) {
        if (id == IDC_NUMBER[i]) return std::string(kRowNames[i]) + " number";
        if (id == IDC_CALL_TYPE[i]) return std::string(kRowNames[i]) + " call type";
        if (id == IDC_ALARM_TYPE[i]) return std::string(kRowNames[i]) + " alarm type";
    }
    for (int n = 0; n < 2; ++n) {
        const std::string input = "External Input " + std::to_string(n + 1);
        const InputIds& ids = kInput[n];
        if (id == ids.function) return input + " function";
        if (id == ids.contactNo) return input + " contact";
        if (id == ids.lmsCode) return input + " LMS Code";
        if (id == ids.value) return input + " value";
        if (id == ids.unitMin) return input + " value unit";
    }
    switch (id) {
        case IDC_RECEIPT: return "Receipt to VKCC";
        case IDC_ALARM_DELAY: return "Alarm button delay time";
        case IDC_OUTPUT_STANDARD: return "Outputs";
        default: return CDialogP_VK::GetControlLabel(id);
    }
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
        bool rules = n.id == kInput[0].function || n.id == kInput[1].function;
        for (int id : IDC_CALL_TYPE) rules = rules || n.id == id;
        if (rules) return ApplyEnablingRules();
    }
    CDialogP_VK::OnNotify(n);
}
