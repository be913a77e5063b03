#include "phones/corno_dlg.h"

#include <cstdio>

#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "ui/requests.h"
#include "ui/text.h"

namespace {

constexpr const char* kRowNames[CCornoDlg::kNumberRows] = {"First", "Second", "Third", "Fourth", "LMS", "Test Alarm"};

// --- Layout (dialog units) -------------------------------------------------------
// Header: the picture, the unit's identity and the SMS page. Left: the numbers
// the telephone calls, its ID codes and voice messages, the status line.
// Right: the advanced settings with the inputs, outputs, alarm button and
// receipt. The buttons at the bottom.
//
// Every edit, combo box and push button sits on one grid of rows shared by
// both columns, so a label lines up with its field whichever field of its row
// a front end centres it on. Group titles take the first rows of a group.
constexpr int kLeft = 7;
constexpr int kLeftWidth = 206;
constexpr int kRight = 219;
constexpr int kRightWidth = 226;
constexpr int kHalfWidth = 110;
constexpr int kPageWidth = kRight + kRightWidth + 6;  // the main window's page area
constexpr int kPageHeight = 316;

constexpr int Row(int k) { return 10 + 15 * k; }

using ui::Kind;
namespace S = ui::Style;
using Controls = std::vector<ui::ControlTemplate>;

constexpr unsigned kField = S::TabStop | S::Group;
constexpr unsigned kNumberField = S::TabStop | S::Group | S::Number | S::AlignCenter;
constexpr unsigned kList = S::DropDownList | S::TabStop | S::Group;

// A one-line label beside a field of row y.
void Label(Controls& c, const char* text, int x, int y, int w, unsigned style = 0) {
    c.push_back({Kind::StaticText, ui::IDC_STATIC, text, x, y + 2, w, 8, style});
}

void AddHeader(Controls& c) {
    c.push_back({Kind::Picture, ui::IDC_STATIC, ui::BitmapName(CCornoDlg::IDB_HEADER), kLeft, 2, 100, 24, S::CenterImage});
    Label(c, "Serial:", 115, Row(0), 26);
    c.push_back({Kind::Edit, CCornoDlg::IDC_SERIAL, "", 143, Row(0), 70, 12, S::ReadOnly | kField});
    c.push_back({Kind::StaticText, CCornoDlg::IDC_HW_REV, "HW rev. -", kRight, Row(0) + 2, 56, 8});
    c.push_back({Kind::StaticText, CCornoDlg::IDC_SW_REV, "SW rev. -", kRight + 58, Row(0) + 2, 60, 8});
    c.push_back({Kind::PushButton, CCornoDlg::IDC_SMS, "SMS", kPageWidth - 73, Row(0), 50, 14, kField});
    c.push_back({Kind::StatusLed, CCornoDlg::IDC_SMS_LED, ui::BitmapName(135), kPageWidth - 19, Row(0) + 2, 10, 10});
}

void AddPhoneNumbers(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Phone numbers", kLeft, 27, kLeftWidth, 133});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Number", 58, 42, 64, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, " Call type", 126, 42, 42, 8});
    c.push_back({Kind::StaticText, ui::IDC_STATIC, "Alarm type", 169, 42, 40, 8, S::AlignCenter});
    static const char* const kLabels[CCornoDlg::kNumberRows] = {"&First:", "Second:", "Third:",
                                                              "Fourth:", "LMS:",    "Test Alarm:"};
    static const std::vector<std::string> kAllTypes = {"P100", "VOICE", "Q23", "CPC"};
    static const std::vector<std::string> kLmsTypes = {"P100", "CPC"};
    for (int i = 0; i < CCornoDlg::kNumberRows; ++i) {
        const int y = Row(3 + i);
        Label(c, kLabels[i], kLeft + 8, y, 42);
        c.push_back({Kind::Edit, CCornoDlg::IDC_NUMBER[i], "", 58, y, 64, 12, kField});
        c.push_back({Kind::ComboBox, CCornoDlg::IDC_CALL_TYPE[i], "", 126, y, 44, 60, kList,
                     i < 4 ? kAllTypes : kLmsTypes});
        c.push_back({Kind::Edit, CCornoDlg::IDC_ALARM_TYPE[i], "", 178, y, 22, 12, kNumberField});
    }
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_DETECT_DIALTONE, "Detect Dialtone", kLeft + 8, Row(9) + 1, 80, 10, kField});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_HOTLINE, "Hotline", 126, Row(9) + 1, 60, 10, kField});
}

void AddIdCodes(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "ID Code", kLeft, 162, kLeftWidth, 46});
    Label(c, "P100 id:", kLeft + 8, Row(11), 30);
    c.push_back({Kind::Edit, CCornoDlg::IDC_P100_ID, "", kLeft + 40, Row(11), 50, 12, kField | S::Number});
    Label(c, "CPC id:", kLeft + 106, Row(11), 30);
    c.push_back({Kind::Edit, CCornoDlg::IDC_CPC_ID, "", kLeft + 138, Row(11), 40, 12, kField | S::Number});
    Label(c, "Q23 id:", kLeft + 8, Row(12), 30);
    c.push_back({Kind::Edit, CCornoDlg::IDC_Q23_ID, "", kLeft + 40, Row(12), 66, 12, kField | S::Number});
}

void AddVoiceMessages(Controls& c) {
    const int y = 211;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Voice messages", kLeft, y, kLeftWidth, 48});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_CONNECT_MESSAGE, "Enable connect message in car", kLeft + 8, y + 14,
                 190, 10, kField});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_ALARM_MESSAGE, "Enable alarm message to operator", kLeft + 8, y + 25,
                 190, 10, kField});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_END_MESSAGE, "Enable \"end of alarm\" message to operator", kLeft + 8,
                 y + 36, 190, 10, kField});
}

void AddAdvanced(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Advanced settings", kRight, 27, kRightWidth, 73});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_ADVANCED, "Enable Advanced Settings", kRight + 8, 41, 120, 10, kField});
    // PIN code, unit number and redial time-out on the left; the two settings
    // that carry a unit on the right.
    const struct {
        const char* label;
        int id;
    } left[] = {{"PIN code", CCornoDlg::IDC_PIN}, {"Unit number", CCornoDlg::IDC_UNIT}, {"Redial timeout", CCornoDlg::IDC_REDIAL}};
    for (int i = 0; i < 3; ++i) {
        Label(c, left[i].label, kRight + 8, Row(3 + i), 56);
        c.push_back({Kind::Edit, left[i].id, "", kRight + 66, Row(3 + i), 26, 12, kNumberField});
    }
    const int x = kRight + 108;
    Label(c, "Auto answer", x, Row(3), 46);
    c.push_back({Kind::Edit, CCornoDlg::IDC_AUTO_ANSWER, "", x + 48, Row(3), 20, 12, kNumberField});
    Label(c, "ring(s)", x + 72, Row(3), 32);
    Label(c, "Time between tests", x, Row(4), 100);
    c.push_back({Kind::Edit, CCornoDlg::IDC_TEST_DAYS, "", x, Row(5), 20, 12, kNumberField});
    Label(c, "days (0 = disabled)", x + 24, Row(5), 80);
}

void AddInput(Controls& c, int n, int x) {
    const CCornoDlg::InputIds& ids = CCornoDlg::kInput[n];
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, n == 0 ? "External Input 1" : "External Input 2", x, 102, kHalfWidth, 86});
    const int field = x + 46;
    Label(c, "Function", x + 8, Row(7), 36);
    c.push_back({Kind::ComboBox, ids.function, "", field, Row(7), 52, 60, kList, {"None", "Filter", "LMS"}});
    Label(c, "Contact", x + 8, Row(8), 36);
    c.push_back({Kind::RadioButton, ids.contactNo, "NO", field, Row(8) + 1, 26, 10, kField});
    c.push_back({Kind::RadioButton, ids.contactNc, "NC", field + 28, Row(8) + 1, 26, 10});
    Label(c, "LMS Code", x + 8, Row(9), 36, S::Group);
    c.push_back({Kind::Edit, ids.lmsCode, "", field, Row(9), 30, 12, kField});
    Label(c, "Value", x + 8, Row(10), 36);
    c.push_back({Kind::Edit, ids.value, "", field, Row(10), 30, 12, kField | S::Number});
    c.push_back({Kind::RadioButton, ids.unitMin, "min", x + 6, Row(11), 30, 10, kField});
    c.push_back({Kind::RadioButton, ids.unitSec, "sec", x + 38, Row(11), 28, 10});
    c.push_back({Kind::RadioButton, ids.unitCounts, "counts", x + 68, Row(11), 38, 10});
}

void AddOutputsAndAlarmButton(Controls& c) {
    const int y = 191;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Outputs", kRight, y, kHalfWidth, 56, S::Group});
    c.push_back({Kind::RadioButton, CCornoDlg::IDC_OUTPUT_STANDARD, "Standard", kRight + 8, Row(13), 90, 10, kField});
    c.push_back({Kind::RadioButton, CCornoDlg::IDC_OUTPUT_EN8170, "EN81-70", kRight + 8, Row(13) + 12, 90, 10});
    c.push_back({Kind::RadioButton, CCornoDlg::IDC_OUTPUT_DTMF, "Activate w DTMF", kRight + 8, Row(13) + 24, 90, 10});
    const int x = kRight + kHalfWidth + 6;
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Alarm button", x, y, kHalfWidth, 56, S::Group});
    Label(c, "Delay time", x + 8, Row(13), 40);
    c.push_back({Kind::Edit, CCornoDlg::IDC_ALARM_DELAY, "", x + 50, Row(13), 22, 12, kNumberField});
    Label(c, "s", x + 76, Row(13), 10);
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_BREAK_ON_NEW, "Break on new alarm", x + 8, Row(13) + 16, 94, 10, kField});
    c.push_back({Kind::CheckBox, CCornoDlg::IDC_RESET_ACTIVE, "Reset active alarm", x + 8, Row(13) + 27, 94, 10, kField});
}

void AddReceipt(Controls& c) {
    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Receipt to VKCC", kRight, 250, kRightWidth, 34});
    c.push_back({Kind::ComboBox, CCornoDlg::IDC_RECEIPT, "", kRight + 8, Row(17), 110, 60, kList,
                 {"None", "VC Receipt", "Start+End of Alarm"}});
}

void AddStatusAndButtons(Controls& c) {
    c.push_back({Kind::StatusLed, CCornoDlg::IDC_STATUS_LED, ui::BitmapName(135), kLeft, 268, 10, 10, S::Group});
    c.push_back({Kind::StaticText, CCornoDlg::IDC_STATUS_TEXT, "", kLeft + 14, 269, 60, 8});
    c.push_back({Kind::ProgressBar, CCornoDlg::IDC_PROGRESS, "", kLeft + 78, 268, kLeftWidth - 78, 10});
    const int y = Row(19);
    c.push_back({Kind::PushButton, CCornoDlg::IDC_READ, "&Read", kLeft, y, 54, 14, kField});
    c.push_back({Kind::PushButton, CCornoDlg::IDC_WRITE, "&Write", kLeft + 58, y, 54, 14, S::TabStop});
    c.push_back({Kind::PushButton, CCornoDlg::IDC_SET_DEFAULT, "Set &Default", kLeft + 116, y, 60, 14, S::TabStop});
    c.push_back({Kind::PushButton, CCornoDlg::IDC_OPEN_FILE, "Open file", kPageWidth - 7 - 116, y, 56, 14, S::TabStop});
    c.push_back({Kind::PushButton, CCornoDlg::IDC_SAVE_FILE, "Save to file", kPageWidth - 7 - 56, y, 56, 14, S::TabStop});
}

}  // namespace

ui::DialogTemplate CCornoDlg::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = kPageWidth;
    tpl.height = kPageHeight;
    Controls& c = tpl.controls;
    AddHeader(c);
    AddPhoneNumbers(c);
    AddIdCodes(c);
    AddVoiceMessages(c);
    AddAdvanced(c);
    AddInput(c, 0, kRight);
    AddInput(c, 1, kRight + kHalfWidth + 6);
    AddOutputsAndAlarmButton(c);
    AddReceipt(c);
    AddStatusAndButtons(c);
    return tpl;
}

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
}

CCornoDlg::~CCornoDlg() { DestroyWindow(); }

bool CCornoDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    SetStatusText("");
    m_statusLed.SetState(kLedIdle);
    m_smsLed.SetState(kLedSmsUnknown);
    m_smsDlg.SetChildInfo(kSmsIdBase, kSmsObjectName, this);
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
    std::string failure;
    try {
        std::uint16_t identity = 0;
        try {
            identity = m_link.sendCommand(kCmdIdentify, 0, kQueryTimeoutMs);
        } catch (const JException&) {
            throw JException(kConnectionFailed);
        } catch (const CSerialException&) {
            throw JException(kConnectionFailed);
        }
        if ((identity >> 8) != kDeviceType) throw JException(kNotCorno);
        char text[32];
        std::snprintf(text, sizeof text, "HW rev %d", identity & 0xFF);
        SetDlgItemText(IDC_HW_REV, text);
        const std::uint16_t version = m_link.sendCommand(kCmdVersion, 0, kQueryTimeoutMs);
        std::snprintf(text, sizeof text, "SW rev %d.%02d", version >> 8, version & 0xFF);
        SetDlgItemText(IDC_SW_REV, text);
    } catch (const JException& e) {
        failure = e.GetText();
    } catch (const CSerialException& e) {
        failure = e.GetErrorMessage();
    }
    if (!failure.empty()) {
        ClosePort();
        ShowFailure(failure);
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
    // The port is closed however the operation ends, also when a front end
    // stops it with an exception of its own.
    struct Closer {
        CCornoDlg& page;
        ~Closer() {
            if (page.IsPortOpen()) page.ClosePort();
        }
    } closer{*this};
    std::string failure;
    try {
        m_statusLed.SetState(kLedBusy);
        m_link.sendCommand(kCmdBeginProgramming, 0, kProgrammingTimeoutMs);
        transfer();
        // Reached only when everything went through: after a failure the
        // unit is not told that programming has ended.
        m_link.sendCommand(kCmdEndProgramming, 0, kProgrammingTimeoutMs);
        m_statusLed.SetState(kLedIdle);
    } catch (const JException& e) {
        failure = e.GetText();
    } catch (const CSerialException& e) {
        failure = e.GetErrorMessage();
    }
    if (!failure.empty()) {
        m_statusLed.SetState(kLedError);
        ShowFailure(failure);
        m_statusLed.SetState(kLedIdle);
    }
    FinishTransfer();
    return failure.empty();
}

bool CCornoDlg::Read() {
    if (!OpenAndIdentify(GetLocalPort(), kBaud)) return false;
    return Transfer([this] {
        ReadAllControls(&m_progress, nullptr);
        m_smsDlg.ReadAllControls(&m_progress, &m_link);
    });
}

bool CCornoDlg::Write() {
    if (ui::AfxMessageBox(kWriteQuestion, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return false;
    if (!OpenAndIdentify(GetLocalPort(), kBaud)) return false;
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
