#pragma once
#include <cstdint>
#include <string>

#include "framework/button_dv.h"
#include "framework/combo_box_dv_short.h"
#include "framework/dialog_p_vk.h"
#include "framework/edit_dv.h"
#include "framework/edit_dv_digits.h"
#include "framework/edit_dv_num.h"
#include "framework/edit_dv_num_short.h"
#include "framework/edit_dv_vkcc.h"
#include "framework/setting_controls.h"
#include "phones/corno_protocol.h"
#include "phones/corno_sms_data_dlg.h"
#include "ui/c_static_led.h"
#include "ui/progress_bar.h"

// The page of the Vokara Corno telephone. Every bound control is one device
// parameter (id = control id), moved with the generic parameter transfer
// between the begin and end programming commands, after the telephone has
// identified itself. The SMS messages live on a child page whose controls
// travel in the same transfer, over this page's link, and are stored in the
// same settings file as the named object "SMS Data".
class CCornoDlg : public CDialogP_VK {
public:
    static constexpr int IDD = 179;
    static constexpr int IDB_HEADER = 224;
    static constexpr int kSmsIdBase = 0x0BB8;

    static constexpr const char* kConnectionFailed = corno::kConnectionFailed;
    static constexpr const char* kNotCorno = corno::kNotCorno;
    static constexpr const char* kWriteQuestion = corno::kWriteQuestion;

    // The status lamp and the lamp beside the SMS button.
    static constexpr int kLedIdle = CStaticLED::kIdle;
    static constexpr int kLedSmsNotSet = CStaticLED::kNotSet;
    static constexpr int kLedSmsSet = CStaticLED::kSet;
    static constexpr int kLedSmsUnknown = CStaticLED::kUnknown;

    // Phone numbers: the four numbers, the LMS and the test alarm number;
    // each row has its call type and its alarm type.
    static constexpr int kNumberRows = 6;
    static constexpr int IDC_NUMBER[kNumberRows] = {1354, 1355, 1356, 1357, 1358, 1359};
    static constexpr int IDC_CALL_TYPE[kNumberRows] = {1366, 1367, 1368, 1369, 1370, 1371};
    static constexpr int IDC_ALARM_TYPE[kNumberRows] = {1360, 1361, 1362, 1363, 1364, 1365};
    static constexpr std::uint16_t kCallTypeCpc = 3;
    // ID codes.
    static constexpr int IDC_P100_ID = 1374;
    static constexpr int IDC_CPC_ID = 1375;
    static constexpr int IDC_Q23_ID = 1376;
    // Options.
    static constexpr int IDC_DETECT_DIALTONE = 1128;
    static constexpr int IDC_HOTLINE = 1389;
    static constexpr int IDC_CONNECT_MESSAGE = 1382;
    static constexpr int IDC_ALARM_MESSAGE = 1383;
    static constexpr int IDC_END_MESSAGE = 1384;
    // Advanced settings.
    static constexpr int IDC_ADVANCED = 1338;
    static constexpr int IDC_PIN = 1339;
    static constexpr int IDC_UNIT = 1340;
    static constexpr int IDC_REDIAL = 1341;
    static constexpr int IDC_AUTO_ANSWER = 1342;
    static constexpr int IDC_TEST_DAYS = 1343;
    // Receipt, alarm button, outputs.
    static constexpr int IDC_RECEIPT = 1075;
    static constexpr int IDC_ALARM_DELAY = 1344;
    static constexpr int IDC_BREAK_ON_NEW = 1388;
    static constexpr int IDC_RESET_ACTIVE = 1380;
    static constexpr int IDC_OUTPUT_STANDARD = 1345;
    static constexpr int IDC_OUTPUT_EN8170 = 1346;
    static constexpr int IDC_OUTPUT_DTMF = 1347;
    // External inputs 1 and 2.
    struct InputIds {
        int function;
        int contactNo, contactNc;
        int lmsCode;
        int value;
        int unitMin, unitSec, unitCounts;
    };
    static constexpr InputIds kInput[2] = {
        {1068, 1334, 1352, 1046, 1061, 1333, 1348, 1350},
        {1074, 1336, 1353, 1069, 1073, 1335, 1349, 1351},
    };
    static constexpr std::uint16_t kInputFunctionLms = 2;
    // Identity and state.
    static constexpr int IDC_SERIAL = 1268;
    static constexpr int IDC_SW_REV = 1391;
    static constexpr int IDC_HW_REV = 1392;
    static constexpr int IDC_PROGRESS = 1304;
    static constexpr int IDC_STATUS_LED = 1070;
    static constexpr int IDC_STATUS_TEXT = 1305;
    static constexpr int IDC_SMS = 1315;
    static constexpr int IDC_SMS_LED = 1072;
    // Buttons.
    static constexpr int IDC_READ = 1212;
    static constexpr int IDC_WRITE = 1213;
    static constexpr int IDC_SET_DEFAULT = 1337;
    static constexpr int IDC_OPEN_FILE = 1372;
    static constexpr int IDC_SAVE_FILE = 1373;

    CCornoDlg();
    ~CCornoDlg() override;

    std::string GetProductName() const override { return "Vokara Corno"; }
    std::string GetFileExtension() const override { return "vco"; }
    std::uint32_t GetBaudRate() const override { return corno::kBaud; }

    static ui::DialogTemplate Template();

    // Virtual operations this page adds, in their historical order.
    // Opens the port and checks that a Corno answers; on failure the reason
    // was shown and the port is closed again.
    virtual bool OpenAndIdentify(unsigned port, std::uint32_t baud);
    // Closes the port and resets the progress display, "Done" also after a
    // failure (its text was shown). Ends every transfer (EndOperation).
    virtual void FinishTransfer();

    // --- The buttons (also what front ends call) ----------------------------

    // "&Read" and "&Write"; true when the transfer completed.
    bool Read();
    bool Write();
    bool ReadProduct() override { return Read(); }
    bool WriteProduct() override { return Write(); }
    // "Set &Default": the page and the SMS page back to their start values.
    void SetDefault();
    // "SMS": the SMS page over this one, the main window disabled until "&Done".
    void ShowSmsPage();
    // "Open file" (empty name: ask), then the enabling rules. "Save to file"
    // is the base's SaveSettings: the page's controls, then the SMS page as
    // the named object "SMS Data" (GetChildPages).
    std::string OpenSettings(const std::string& name) override;

    std::vector<CDialogPVK_Child*> GetChildPages() override { return {&m_smsDlg}; }
    // The named object "SMS Data" goes to the SMS page.
    void LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) override;

    // Which controls the current settings enable.
    void ApplyEnablingRules();

    CCornoSmsDataDlg& GetSmsPage() { return m_smsDlg; }

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    std::intptr_t OnMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) override;
    void EndOperation(bool) override { FinishTransfer(); }

private:
    // The values the page starts with, and their limits.
    void SetStartValues();
    // Runs `transfer` between the begin and end programming commands on the
    // open port (RunOnOpenPort); true when it completed.
    template <class F>
    bool Transfer(F&& transfer);

    // The bound controls, from the settings table (CornoSettings).
    SettingControls m_settings;
    template <class T>
    T& Setting(int id) {
        return m_settings.Get<T>(id);
    }

    ui::ProgressBar m_progress;
    CStaticLED m_statusLed;
    CStaticLED m_smsLed;

    CCornoSmsDataDlg m_smsDlg;
};
