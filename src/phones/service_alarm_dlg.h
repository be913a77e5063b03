#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/dialog_p_vk.h"
#include "phones/alarm_message.h"
#include "phones/basso_protocol.h"

// "Service Alarm": makes a Vokara Basso send a lift service alarm and logs
// how the telephone got on. One object lives for the whole run; the Basso
// page runs it modally, and each opening starts from the same values while
// the log grows on.
class CServiceAlarmDlg : public CDialogP_VK {
public:
    static constexpr int IDD = 131;
    static constexpr int IDC_CODE = 1009;
    static constexpr int IDC_FLOOR = 1017;
    static constexpr int IDC_POSITION = 1011;
    static constexpr int IDC_FLOOR_ZONE = 1016;
    static constexpr int IDC_ABOVE = 1012;
    static constexpr int IDC_BELOW = 1013;
    static constexpr int IDC_STOPPED = 1014;
    static constexpr int IDC_MOVING = 1015;
    static constexpr int IDC_SUPERVISION = 1003;
    static constexpr int IDC_USER = 1004;
    static constexpr int IDC_LOG = 1020;
    static constexpr int IDC_SEND = 1117;
    static constexpr int IDC_CLOSE = 1118;

    static constexpr const char* kPositionRange = "Please enter an integer between 0 and 25500.";

    CServiceAlarmDlg();
    ~CServiceAlarmDlg() override;

    static ui::DialogTemplate Template();
    // The program's one dialog: the first constructed that still exists.
    static CServiceAlarmDlg* Instance();

    std::string GetProductName() const override { return "Service Alarm"; }
    std::uint32_t GetBaudRate() const override { return basso::kBaud; }

    // "Send": the alarm message from the dialog's values, then the telephone's
    // answers into the log. The telephone's result (kStatusTimeOut when an
    // answer did not come); nothing when the values or the port failed or the
    // dialog was closed while waiting.
    std::optional<std::uint8_t> Send();

    // Appends the log line of `status` and shows it.
    void AppendStatus(std::uint8_t status);
    const std::string& GetLog() const { return m_strLog; }
    // Sees every log line as it is appended (the CLI prints them).
    void SetLogListener(std::function<void(const std::string&)> listener) { m_logListener = std::move(listener); }

    // How long the telephone has for its answers (ms); tests shorten them.
    void SetAnswerTimeouts(std::uint32_t firstMs, std::uint32_t resultMs);

    // The message the controls describe; false (after saying why) when the
    // position is not a number from 0 to 25500.
    bool TakeValues(AlarmMessage& message);

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;

private:
    // Until an answer is queued or `timeoutMs` pass; the `first` may have the
    // result queued behind it. Waiting for the result handles the window's
    // events meanwhile, and Close ends the wait.
    bool WaitForAnswer(std::uint32_t timeoutMs, bool first);
    std::uint8_t ReadAnswer();

    std::string m_strLog;
    std::function<void(const std::string&)> m_logListener;
    std::uint32_t m_firstAnswerMs = basso::kFirstAnswerTimeoutMs;
    std::uint32_t m_resultMs = basso::kResultTimeoutMs;
};
