#pragma once
#include <cstdint>
#include <string>

#include "framework/button_dv.h"
#include "framework/combo_box_dv_short.h"
#include "framework/dialog_p_vk.h"
#include "framework/edit_dv_digits.h"
#include "framework/edit_dv_num.h"
#include "framework/edit_dv_num_short.h"
#include "framework/setting_controls.h"
#include "phones/duo_protocol.h"
#include "ui/c_static_led.h"
#include "ui/edit.h"
#include "ui/progress_bar.h"

// The page of the Vokara Duo telephone. Each setting lives on the telephone
// under a one-byte parameter number and moves with the Duo's own commands
// (digit strings in long frames, numbers and switches in short ones). Read
// takes every setting; Write sends only the settings changed since the last
// snapshot (start, Read, Write), plus the output mode every time. With
// "Modem" chosen, the page first dials the remote telephone through the
// modem unit (ModemConnectionDlg) and keeps the connection until Disconnect.
class VokaraDuoDlg : public CDialogP_VK {
public:
    static constexpr int IDD = 159;
    static constexpr int IDB_HEADER = 167;
    static constexpr int IDB_PICTURE = 177;

    // Phone numbers: primary to fourth, supervision, test; each with its
    // call type and alarm type.
    static constexpr int kNumberRows = 6;
    static constexpr int IDC_NUMBER[kNumberRows] = {1023, 1024, 1025, 1026, 1030, 1028};
    static constexpr int IDC_CALL_TYPE[kNumberRows] = {1036, 1037, 1038, 1039, 1040, 1041};
    static constexpr int IDC_ALARM_TYPE[kNumberRows] = {1027, 1029, 1032, 1033, 1034, 1042};
    static constexpr std::uint8_t kNumberParam[kNumberRows] = {duo::kPhone1, duo::kPhone2,      duo::kPhone3,
                                                              duo::kPhone4, duo::kSupervision, duo::kTestCall};
    static constexpr int IDC_P100_ID = 1031;
    static constexpr int IDC_CPC_ID = 1035;
    // Advanced settings.
    static constexpr int IDC_ENABLE = 1187;
    static constexpr int IDC_PIN = 1043;
    static constexpr int IDC_UNIT = 1045;
    static constexpr int IDC_REDIAL = 1059;
    static constexpr int IDC_AUTO_ANSWER = 1048;
    static constexpr int IDC_TEST_DAYS = 1047;
    static constexpr int IDC_ALARM_INPUT_NO = 1199;
    static constexpr int IDC_ALARM_INPUT_NC = 1255;
    static constexpr int IDC_SECOND_NOT_USED = 1260;
    static constexpr int IDC_SECOND_FILTER = 1257;
    static constexpr int IDC_SECOND_BATTERY = 1256;
    static constexpr int IDC_SECOND_NO = 1258;
    static constexpr int IDC_SECOND_NC = 1259;
    static constexpr int IDC_OUTPUT_STANDARD = 1262;
    static constexpr int IDC_OUTPUT_EN8170 = 1263;
    static constexpr int IDC_OUTPUT_DTMF = 1264;
    static constexpr int IDC_RESET_ACTIVE = 1189;
    // Labels and frames of the advanced settings, so the enable rule reaches them.
    static constexpr int IDC_ADVANCED_LABEL_FIRST = 1600;
    static constexpr int IDC_ADVANCED_LABEL_LAST = 1609;
    // Other settings.
    static constexpr int IDC_ALARM_DELAY = 1063;
    static constexpr int IDC_BREAK_ON_NEW = 1184;
    static constexpr int IDC_DETECT_DIALTONE = 1128;
    static constexpr int IDC_HOTLINE = 1192;
    static constexpr int IDC_CONNECT_MESSAGE = 1185;
    static constexpr int IDC_ALARM_MESSAGE = 1186;
    static constexpr int IDC_RECEIPT_NONE = 1393;
    static constexpr int IDC_RECEIPT_VC = 1207;
    static constexpr int IDC_RECEIPT_START_END = 1208;
    // Connection (the page's own, never sent).
    static constexpr int IDC_SERIAL_CABLE = 1201;
    static constexpr int IDC_MODEM = 1203;
    static constexpr int IDC_REMOTE_PHONE = 1272;
    static constexpr int IDC_REMOTE_UNIT = 1269;
    static constexpr int IDC_REMOTE_PIN = 1270;
    static constexpr int IDC_HIGH_SPEED = 1204;
    static constexpr int IDC_LOW_SPEED = 1205;
    // Identity and state.
    static constexpr int IDC_SW_VERSION = 1266;
    static constexpr int IDC_HW_VERSION = 1267;
    static constexpr int IDC_SW_DATE = 1306;
    static constexpr int IDC_SERIAL = 1268;
    static constexpr int IDC_PROGRESS = 1304;
    static constexpr int IDC_STATUS_LED = 1070;
    static constexpr int IDC_STATUS_TEXT = 1305;
    // Buttons.
    static constexpr int IDC_READ = 1248;
    static constexpr int IDC_WRITE = 1249;
    static constexpr int IDC_SET_DEFAULT = 1313;
    static constexpr int IDC_DISCONNECT = 1252;
    static constexpr int IDC_OPEN_FILE = 1265;
    static constexpr int IDC_SAVE_FILE = 1271;
    static constexpr int IDC_SHOW_PRODUCT = 1202;

    static constexpr const char* kWriteQuestion = "Writing data to Vokara Duo ?\t  ";
    static constexpr const char* kProductName = "Vokara Duo";

    VokaraDuoDlg();
    ~VokaraDuoDlg() override;

    std::string GetProductName() const override { return kProductName; }
    std::string GetFileExtension() const override { return "vdu"; }
    std::uint32_t GetBaudRate() const override { return duo::kBaud; }
    ui::ProgressBar* GetProgressBar() override { return &m_progress; }

    static ui::DialogTemplate Template();

    // --- The buttons (also what front ends call) ----------------------------

    // "&Read" and "&Write"; true when the operation completed.
    bool Read();
    bool Write();
    bool ReadProduct() override { return Read(); }
    bool WriteProduct() override { return Write(); }
    bool WritesChangesOnly() const override { return true; }
    bool SetRemoteConnection(const std::string& phone, const std::string& unit, const std::string& pin) override {
        SetConnection(true, phone, unit, pin);
        return true;
    }
    bool EndRemoteConnection() override { return !m_bConnected || Disconnect(); }
    // "Disconnect": ends the remote connection; true when the telephone confirmed.
    bool Disconnect();
    // "Set &Default".
    void SetDefault();
    // "Show Product".
    void ShowProduct();
    // "Open file" (empty name: ask), then the rules.
    std::string OpenSettings(const std::string& name) override;

    // The connection: "Modem" with the remote telephone's number, unit and PIN.
    void SetConnection(bool modem, const std::string& phone = {}, const std::string& unit = {},
                       const std::string& pin = {});
    bool UsesModem() const;
    // A remote connection made through the modem unit stands.
    bool IsConnected() const { return m_bConnected; }

    // The enable rule of the advanced settings and the alarm-type rule.
    void ApplyEnableRule();
    void ApplyAlarmTypeRule(bool focusEnabled = false);

protected:
    bool OnInitDialog() override;
    void OnShowWindow(bool show) override;
    void OnNotify(const ui::Notification& n) override;
    // The status line ends with " - done" or " - error".
    void EndOperation(bool completed) override;

private:
    void SetStartValues();
    // With "Modem" and no connection yet: dials; false when that failed.
    bool Connect();
    void StepProgress() { m_progress.SetPos(m_progress.GetPos() + 1); }

    // The Duo's commands.
    std::string ReadDigits(std::uint8_t param);
    std::uint8_t ReadByte(std::uint8_t param);
    void WriteDigits(std::uint8_t param, const std::string& text);
    void WriteByte(std::uint8_t param, std::uint8_t value, std::uint32_t timeout);

    // The bound control of the setting with the Duo's parameter number.
    template <class T>
    T& ByParam(std::uint8_t param);
    template <class T>
    T& Setting(int id) {
        return m_settings.Get<T>(id);
    }

    // The bound controls, from the settings table (DuoSettings).
    SettingControls m_settings;
    ui::ProgressBar m_progress;
    CStaticLED m_statusLed;
    bool m_bConnected = false;
    std::string m_strOperation;  // what the status line says the operation does
};
