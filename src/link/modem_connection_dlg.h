#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/dialog_p_vk.h"
#include "link/modem_protocol.h"
#include "ui/progress_bar.h"

// The small modal dialog that dials a remote Duo telephone through the modem
// unit on the local port and shows the unit's progress. It is shown first and
// starts dialling 200 ms later, so the user sees it before the first frame
// goes out. A connection that stands closes it by itself; a failure stays in
// it until the user presses Abort; a link error closes it after its message.
// Abort (also Esc and the close box) works while a poll waits: it closes the
// port, which ends the wait at once.
class ModemConnectionDlg : public CDialogP_VK {
public:
    static constexpr int IDD = 109;
    static constexpr int IDC_STATUS = 1326;
    static constexpr int IDC_PROGRESS = 1134;
    static constexpr int IDC_ABORT = ui::IDCANCEL;
    static constexpr int kStartTimer = 1;
    static constexpr unsigned kStartDelayMs = 200;
    static constexpr int kProgressSteps = 9;

    // The one dialling dialog of the program.
    static ModemConnectionDlg& Instance();

    ModemConnectionDlg();
    ~ModemConnectionDlg() override;

    std::string GetProductName() const override { return "Vokara Duo"; }
    std::string GetFileExtension() const override { return "vdu"; }
    std::uint32_t GetBaudRate() const override { return modem::kBaud; }
    ui::ProgressBar* GetProgressBar() override { return &m_progress; }

    static ui::DialogTemplate Template();

    // Dials phone with the remote unit number and PIN code, showing the
    // dialog modally; 1 when the connection stands, else 0.
    int DialRemote(int mode, const std::string& phone, const std::string& unit, const std::string& pin);

    int GetMode() const { return m_nMode; }
    int GetDialResult() const { return m_nResult; }
    // The detail of the last failure the unit reported (0 when none).
    std::uint8_t GetErrorDetail() const { return m_nErrorDetail; }
    // The last status text shown (also after the dialog closed).
    const std::string& GetStatusText() const { return m_strStatus; }

    // Told every status text the dialog shows (the command line prints them).
    static void SetStatusListener(std::function<void(const std::string&)> listener);

protected:
    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    // Abort, Esc and the close box.
    void OnCancel() override;

private:
    void RunSequence();
    void SetStatus(const std::string& text);
    void Fail(const std::string& text);

    int m_nMode = 0;
    std::string m_strPhone, m_strUnit, m_strPin;
    int m_nResult = 0;
    std::uint8_t m_nErrorDetail = 0;
    bool m_bAborted = false;
    std::string m_strStatus;
    ui::ProgressBar m_progress;
};
