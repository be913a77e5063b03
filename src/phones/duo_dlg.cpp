/*
 * Runs the Duo telephone page: it binds the DuoSettings table and exchanges settings with the
 * device over m_link. Read walks fixed parameter lists, fills the bound controls and takes a
 * snapshot. Write sends only the controls modified since that snapshot, plus the output mode every
 * time, then takes a new snapshot. The alarm-type rule enables an alarm-type field only when its
 * row's call type is CPC. The enable rule follows the Enable box. With the modem selected, Connect
 * dials once, and m_bConnected holds the line until Disconnect.
 */
#include "phones/duo_dlg.h"

#include <algorithm>
#include <stdexcept>

#include "framework/show_product_dlg.h"
#include "link/digit_bytes.h"
#include "link/j_exception.h"
#include "link/modem_connection_dlg.h"
#include "link/serial_exception.h"
#include "phones/duo_settings.h"
#include "phones/duo_values.h"
#include "ui/requests.h"

namespace {

constexpr const char* kUploading = "Uploading configuration";
constexpr const char* kDownloading = "Downloading configuration";

// Exchanges of a Read: digit strings and the serial number, numbers, three
// versions, switches with the output mode and the reset, call and alarm types.
constexpr int kReadSteps = static_cast<int>(duo::kReadDigitStrings.size() + 1 + duo::kReadNumbers.size() + 3 +
                                            duo::kReadSwitches.size() + 2 + duo::kCallTypes.size() +
                                            duo::kAlarmTypes.size());

// Passes digits, '*' only when star is set, and codes 8 and 13 (backspace and carriage return).
// Any other character gets nullopt.
ui::Edit::CharFilter DialCharacters(bool star) {
    return [star](char c) -> std::optional<char> {
        if ((c >= '0' && c <= '9') || (star && c == '*') || c == 8 || c == 13) return c;
        return std::nullopt;
    };
}

}  // namespace

// Binds the progress bar and LED, then hands them to SetStatusDisplay with the status text id.
VokaraDuoDlg::VokaraDuoDlg() : CDialogP_VK(Template()), m_settings(DuoSettings()) {
    UseSettings(m_settings);
    BindControl(IDC_PROGRESS, m_progress);
    BindControl(IDC_STATUS_LED, m_statusLed);
    SetStatusDisplay({&m_statusLed, &m_progress, IDC_STATUS_TEXT});
}

VokaraDuoDlg::~VokaraDuoDlg() { DestroyWindow(); }

bool VokaraDuoDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    SetLamp(CStaticLED::kIdle);
    SetStatusText("");
    m_bConnected = false;
    SetStartValues();
    // The rules run before the backup, so non-CPC alarm-type fields are already blank and the
    // advanced controls follow the unchecked Enable box.
    ApplyAlarmTypeRule();
    ApplyEnableRule();
    // The defaults are what Set Default returns to, and nothing counts as changed yet.
    BackupAllControls();
    return true;
}

void VokaraDuoDlg::SetStartValues() {
    // The supervision and test numbers offer P100, Q23 and CPC.
    for (int i = 4; i < kNumberRows; ++i) {
        auto& callType = Setting<CComboBoxDv_Short>(IDC_CALL_TYPE[i]);
        callType.SetItemValue(1, duo::kCallTypeQ23);
        callType.SetItemValue(2, duo::kCallTypeCpc);
    }
    m_settings.ApplyStartValues();

    // The page's own controls.
    CheckRadioButton(IDC_SERIAL_CABLE, IDC_MODEM, IDC_SERIAL_CABLE);
    CheckRadioButton(IDC_HIGH_SPEED, IDC_LOW_SPEED, IDC_HIGH_SPEED);
    CheckDlgButton(IDC_ENABLE, 0);
    auto& phone = Item<ui::Edit>(IDC_REMOTE_PHONE);
    phone.SetCharFilter(DialCharacters(true));
    phone.SetLimitText(modem::kMaxPhoneField);
    auto& unit = Item<ui::Edit>(IDC_REMOTE_UNIT);
    unit.SetCharFilter(DialCharacters(false));
    unit.SetLimitText(1);
    auto& pin = Item<ui::Edit>(IDC_REMOTE_PIN);
    pin.SetCharFilter(DialCharacters(false));
    pin.SetLimitText(duo::kPinDigits);
    // The page starts on the serial cable, which disables the three remote fields.
    SetConnection(false);
}

// --- Rules ---------------------------------------------------------------------------

void VokaraDuoDlg::ApplyEnableRule() {
    const bool enable = IsDlgButtonChecked(IDC_ENABLE) != 0;
    for (int id : {IDC_PIN, IDC_UNIT, IDC_REDIAL, IDC_AUTO_ANSWER, IDC_TEST_DAYS, IDC_ALARM_INPUT_NO, IDC_ALARM_INPUT_NC,
                   IDC_SECOND_NOT_USED, IDC_SECOND_FILTER, IDC_SECOND_BATTERY, IDC_SECOND_NO, IDC_SECOND_NC,
                   IDC_OUTPUT_STANDARD, IDC_OUTPUT_EN8170, IDC_OUTPUT_DTMF, IDC_RESET_ACTIVE})
        EnableDlgItem(id, enable);
    // This relies on the advanced label ids running without gaps from FIRST to LAST.
    for (int id = IDC_ADVANCED_LABEL_FIRST; id <= IDC_ADVANCED_LABEL_LAST; ++id) EnableDlgItem(id, enable);
}

void VokaraDuoDlg::ApplyAlarmTypeRule(bool focusEnabled) {
    for (int i = 0; i < kNumberRows; ++i) {
        // For rows 0 to 3 the combo index is compared with the device's CPC value directly. Rows 4
        // and 5 have CPC at index 2, as SetStartValues arranged.
        const int cpc = i < 4 ? duo::kCallTypeCpc : 2;
        const bool wanted = Setting<CComboBoxDv_Short>(IDC_CALL_TYPE[i]).GetCurSel() == cpc;
        auto& edit = Setting<CEditDv_Num_Short>(IDC_ALARM_TYPE[i]);
        if (wanted && !edit.IsWindowEnabled()) {
            // A value that arrived while it was blanked (a read, a file) wins over the remembered one.
            if (edit.GetText().empty())
                edit.EnableAndRestore();
            else
                edit.EnableWindow(true);
            if (focusEnabled) SetFocus(IDC_ALARM_TYPE[i]);
        } else if (!wanted && (edit.IsWindowEnabled() || !edit.GetText().empty())) {
            edit.DisableAndBlank();
        }
    }
}

void VokaraDuoDlg::SetConnection(bool modem, const std::string& phone, const std::string& unit,
                                 const std::string& pin) {
    // The remote texts are written only for the modem. On the cable, the old text stays in the
    // now-disabled fields.
    CheckRadioButton(IDC_SERIAL_CABLE, IDC_MODEM, modem ? IDC_MODEM : IDC_SERIAL_CABLE);
    if (modem) {
        SetDlgItemText(IDC_REMOTE_PHONE, phone);
        SetDlgItemText(IDC_REMOTE_UNIT, unit);
        SetDlgItemText(IDC_REMOTE_PIN, pin);
    }
    for (int id : {IDC_REMOTE_PHONE, IDC_REMOTE_UNIT, IDC_REMOTE_PIN}) EnableDlgItem(id, modem);
}

bool VokaraDuoDlg::UsesModem() const { return IsDlgButtonChecked(IDC_MODEM) != 0; }

// --- The Duo's commands ----------------------------------------------------------------

std::string VokaraDuoDlg::ReadDigits(std::uint8_t param) {
    m_link.sendMessage(duo::kCmdReadDigits, &param, 1);
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    // The reply's high byte is the digit count and the digits start at buffer + 2, so a reply word
    // of 0x0A05 yields 10 digits.
    const std::uint16_t reply = m_link.readReplyUnchecked(duo::kReadDigitsIdleMs, duo::kReplyReadDigits, buffer);
    return DuoValues::DigitStringText(buffer + 2, reply >> 8);
}

std::uint8_t VokaraDuoDlg::ReadByte(std::uint8_t param) {
    // The parameter goes in the high byte of the argument and the value comes from the reply's low
    // byte; parameter 0x12 sends 0x1200.
    return static_cast<std::uint8_t>(
        m_link.sendCommand(duo::kCmdReadByte, static_cast<std::uint16_t>(param << 8), duo::kReadByteTimeoutMs) & 0xFF);
}

void VokaraDuoDlg::WriteDigits(std::uint8_t param, const std::string& text) {
    const auto payload = DuoValues::DigitStringPayload(param, text);
    m_link.sendMessage(duo::kCmdWriteDigits, payload.data(), static_cast<std::uint8_t>(payload.size()));
    m_link.readShortReply(duo::kWriteDigitsTimeoutMs, duo::kReplyWriteDigits);
}

void VokaraDuoDlg::WriteByte(std::uint8_t param, std::uint8_t value, std::uint32_t timeout) {
    // The parameter goes in the high byte and the value in the low byte, so parameter 5 with value
    // 3 sends 0x0503.
    m_link.sendCommand(duo::kCmdWriteByte, static_cast<std::uint16_t>(param << 8 | value), timeout);
}

template <class T>
T& VokaraDuoDlg::ByParam(std::uint8_t param) {
    // Searches the rows linearly. A parameter that no row carries throws logic_error, which means
    // the duo lists and DuoSettings disagree.
    for (const SettingRow& row : m_settings.Rows())
        if (row.param == param) return Setting<T>(row.id);
    throw std::logic_error("the Duo page has no setting " + std::to_string(param));
}

// --- Operations ------------------------------------------------------------------------

bool VokaraDuoDlg::Connect() {
    // The cable needs no dialling, and an open modem line is reused.
    if (!UsesModem() || m_bConnected) return true;
    SetStatusText(modem::kConnectingText);
    ModemConnectionDlg& dialler = ModemConnectionDlg::Instance();
    // A zero result from DialRemote counts as failure here.
    if (dialler.DialRemote(1, GetDlgItemText(IDC_REMOTE_PHONE), GetDlgItemText(IDC_REMOTE_UNIT),
                           GetDlgItemText(IDC_REMOTE_PIN)) == 0) {
        // The page says how the dialling ended instead of still "connecting".
        SetLamp(CStaticLED::kError);
        SetStatusText(dialler.GetStatusText());
        return false;
    }
    m_bConnected = true;
    return true;
}

void VokaraDuoDlg::EndOperation(bool completed) {
    CDialogP_VK::EndOperation(completed);
    // Read, Write and Disconnect say how they ended, a failure too.
    SetStatusText(m_strOperation + (completed ? " - done" : " - error"));
}

bool VokaraDuoDlg::Read() {
    // The bar is reset before dialling, so a failed dial leaves it at zero.
    m_progress.SetRange(0, kReadSteps);
    m_progress.SetPos(0);
    if (!Connect()) return false;
    m_strOperation = kUploading;
    SetStatusText(kUploading);
    return RunPortOperation([this] {
            bool first = true;
            for (std::uint8_t p : duo::kReadDigitStrings) {
                ByParam<CEditDv>(p).SetText(ReadDigits(p));
                // The lamp turns to connected only after the first reply, when the link has shown
                // it works.
                if (first) SetLamp(CStaticLED::kConnected);
                first = false;
                StepProgress();
            }
            SetDlgItemText(IDC_SERIAL, "Serial num:  " + ReadDigits(duo::kSerialNumber));
            StepProgress();
            for (std::uint8_t p : duo::kReadNumbers) {
                ByParam<CEditDv_Num_Short>(p).SetInt(ReadByte(p));
                StepProgress();
            }
            SetDlgItemText(IDC_SW_VERSION, DuoValues::SoftwareVersionText(m_link.sendCommand(
                                               duo::kCmdSoftwareVersion, 0, duo::kVersionTimeoutMs)));
            StepProgress();
            SetDlgItemText(IDC_HW_VERSION, DuoValues::HardwareVersionText(m_link.sendCommand(
                                               duo::kCmdHardwareVersion, 0, duo::kVersionTimeoutMs)));
            StepProgress();
            SetDlgItemText(IDC_SW_DATE, DuoValues::SoftwareDateText(
                                            m_link.sendCommand(duo::kCmdSoftwareDate, 0, duo::kVersionTimeoutMs)));
            StepProgress();
            for (std::uint8_t p : duo::kReadSwitches) {
                auto& button = ByParam<CButtonDv>(p);
                const std::uint8_t value = ReadByte(p);
                // Radio buttons take the raw value; check boxes take 0 or 1.
                button.SetCheckValue(button.IsRadioButton() ? value : value != 0);
                StepProgress();
            }
            // IDC_OUTPUT_STANDARD's check value stands for the whole three-way output choice, and
            // Write reads it back from the same control.
            Setting<CButtonDv>(IDC_OUTPUT_STANDARD)
                .SetCheckValue(static_cast<std::uint16_t>(DuoValues::OutputModeFromDevice(ReadByte(duo::kOutputMode))));
            StepProgress();
            Setting<CButtonDv>(IDC_RESET_ACTIVE).SetCheckValue(ReadByte(duo::kResetActiveAlarm) != 0);
            StepProgress();
            for (int i = 0; i < kNumberRows; ++i) {
                const std::uint8_t value = ReadByte(duo::kCallTypes[static_cast<std::size_t>(i)]);
                Setting<CComboBoxDv_Short>(IDC_CALL_TYPE[i])
                    .SetCurSel(i < 4 ? value : DuoValues::ShortCallTypeFromDevice(value));
                StepProgress();
            }
            for (int i = 0; i < kNumberRows; ++i) {
                Setting<CEditDv_Num_Short>(IDC_ALARM_TYPE[i]).SetInt(ReadByte(duo::kAlarmTypes[static_cast<std::size_t>(i)]));
                StepProgress();
            }
            // A non-empty alarm type read for a CPC row is kept. The snapshot after it leaves
            // nothing counted as modified for the next Write.
            ApplyAlarmTypeRule();
            SnapshotAllControls();
        });
}

bool VokaraDuoDlg::Write() {
    // Answering No returns before any dialling.
    if (MessageBox(kWriteQuestion, kProductName, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) return false;
    if (!Connect()) return false;
    // A number typed and not yet left is taken as its field will show it.
    for (std::uint8_t p : duo::kWriteNumbers) ByParam<CEditDv_Num_Short>(p).Normalize();
    for (int id : IDC_ALARM_TYPE)
        if (auto& edit = Setting<CEditDv_Num_Short>(id); edit.IsWindowEnabled()) edit.Normalize();
    m_progress.SetRange(0, 25);
    m_progress.SetPos(0);
    m_strOperation = kDownloading;
    SetStatusText(kDownloading);
    // A failed write takes no snapshot, so the next Write sends the changed
    // settings again, those already written as well.
    return RunPortOperation([this] {
            for (std::uint8_t p : duo::kReadDigitStrings) {
                auto& edit = ByParam<CEditDv>(p);
                if (!edit.IsModified()) continue;
                WriteDigits(p, edit.GetText());
                StepProgress();
            }
            for (std::uint8_t p : duo::kWriteNumbers) {
                auto& edit = ByParam<CEditDv_Num_Short>(p);
                if (!edit.IsModified()) continue;
                const auto value = static_cast<unsigned>(edit.GetInt());
                WriteByte(p, static_cast<std::uint8_t>(value), duo::kWriteNumberTimeoutMs);
                // A changed redial time also sends its derived tick count right after it.
                if (p == duo::kRedial) WriteByte(duo::kRedialTicks, DuoValues::RedialTicks(value), duo::kWriteNumberTimeoutMs);
                StepProgress();
            }
            for (std::uint8_t p : duo::kWriteSwitches) {
                auto& button = ByParam<CButtonDv>(p);
                if (!button.IsModified()) continue;
                WriteByte(p, static_cast<std::uint8_t>(button.GetCheckValue()), duo::kWriteSwitchTimeoutMs);
                StepProgress();
            }
            // The output mode goes every time.
            WriteByte(duo::kOutputMode, DuoValues::OutputModeToDevice(Setting<CButtonDv>(IDC_OUTPUT_STANDARD).GetCheckValue()),
                      duo::kWriteSwitchTimeoutMs);
            StepProgress();
            for (std::uint8_t p : duo::kCallTypes) {
                auto& callType = ByParam<CComboBoxDv_Short>(p);
                if (!callType.IsModified()) continue;
                WriteByte(p, static_cast<std::uint8_t>(callType.GetValue()), duo::kWriteSwitchTimeoutMs);
                StepProgress();
            }
            for (std::uint8_t p : duo::kAlarmTypes) {
                auto& alarmType = ByParam<CEditDv_Num_Short>(p);
                if (!alarmType.IsModified()) continue;
                WriteByte(p, static_cast<std::uint8_t>(alarmType.GetInt()), duo::kWriteNumberTimeoutMs);
                StepProgress();
            }
            // The snapshot is taken only after every send has succeeded.
            SnapshotAllControls();
        });
}

bool VokaraDuoDlg::Disconnect() {
    // EndOperation reports with this text, so the status reads "Downloading configuration - done"
    // or "- error". m_bConnected is cleared even on failure, so the next Connect dials again.
    m_strOperation = kDownloading;
    const bool done = RunPortOperation([this] { m_link.sendCommand(duo::kCmdEndRemote, 0, duo::kEndRemoteTimeoutMs); });
    m_bConnected = false;
    return done;
}

void VokaraDuoDlg::SetDefault() {
    // Returns to the backup taken at the end of OnInitDialog.
    RestoreAllControls();
    // Every alarm-type field starts blank and disabled; CPC rows get theirs back.
    for (int id : IDC_ALARM_TYPE) Setting<CEditDv_Num_Short>(id).DisableAndBlank();
    ApplyAlarmTypeRule();
    ApplyEnableRule();
}

void VokaraDuoDlg::ShowProduct() {
    ShowProductDlg dialog;
    dialog.Show(IDB_PICTURE, kProductName, this);
}

std::string VokaraDuoDlg::OpenSettings(const std::string& name) {
    const std::string opened = CDialogP_VK::OpenSettings(name);
    // The rules run after loading, so a non-empty alarm type from the file wins over the
    // remembered value.
    ApplyAlarmTypeRule();
    ApplyEnableRule();
    return opened;
}

// --- Notifications -----------------------------------------------------------------

void VokaraDuoDlg::OnShowWindow(bool show) {
    CDialogP_VK::OnShowWindow(show);
    if (!show) return;
    SetFocus(IDC_READ);
    ApplyEnableRule();
}

void VokaraDuoDlg::OnNotify(const ui::Notification& n) {
    if (n.code == ui::Notify::Clicked) {
        switch (n.id) {
            case IDC_READ: Read(); return;
            case IDC_WRITE: Write(); return;
            case IDC_SET_DEFAULT: SetDefault(); return;
            case IDC_DISCONNECT: Disconnect(); return;
            case IDC_OPEN_FILE: OpenSettings(""); return;
            case IDC_SAVE_FILE: SaveSettings(""); return;
            case IDC_SHOW_PRODUCT: ShowProduct(); return;
            case IDC_ENABLE: ApplyEnableRule(); return;
            case IDC_SERIAL_CABLE:
            case IDC_MODEM:
                // Switching between cable and modem only enables or disables the remote fields and
                // keeps their text.
                for (int id : {IDC_REMOTE_PHONE, IDC_REMOTE_UNIT, IDC_REMOTE_PIN}) EnableDlgItem(id, UsesModem());
                return;
            default: break;
        }
    } else if (n.code == ui::Notify::SelChange) {
        // Any call-type change re-runs the rule with focus, so a row just switched to CPC puts the
        // cursor in its alarm-type field.
        for (int id : IDC_CALL_TYPE)
            if (n.id == id) return ApplyAlarmTypeRule(true);
    }
    CDialogP_VK::OnNotify(n);
}
