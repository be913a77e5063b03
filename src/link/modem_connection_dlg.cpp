/*
 * Runs the modal dial sequence. DialRemote stores the inputs, resets the result and shows the
 * dialog, whose one-shot timer starts RunSequence. That sends the dial request, waits for its
 * acknowledgement, then polls progress until the unit reports connected or failed, showing each
 * status. Link errors go through Fail, and OnCancel marks an abort so the errors it causes are
 * ignored.
 */
#include "link/modem_connection_dlg.h"

#include "link/j_exception.h"
#include "link/modem_dial_request.h"
#include "link/serial_exception.h"

namespace {

std::function<void(const std::string&)>& statusListener() {
    // A function-local static, so one listener serves every dialog instance and exists from its
    // first use.
    static std::function<void(const std::string&)> listener;
    return listener;
}

}  // namespace

ModemConnectionDlg& ModemConnectionDlg::Instance() {
    static ModemConnectionDlg dialog;
    return dialog;
}

ui::DialogTemplate ModemConnectionDlg::Template() {
    using ui::Kind;
    namespace S = ui::Style;
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.caption = "Dialog";
    tpl.width = 220;
    tpl.height = 84;
    tpl.controls = {
        {Kind::GroupBox, ui::IDC_STATIC, "Connection Status", 7, 5, 206, 50},
        {Kind::StaticText, IDC_STATUS, "Static", 15, 19, 190, 10},
        {Kind::ProgressBar, IDC_PROGRESS, "", 15, 35, 190, 10},
        {Kind::PushButton, IDC_ABORT, "Abort", 85, 62, 50, 14, S::TabStop | S::Group},
    };
    return tpl;
}

ModemConnectionDlg::ModemConnectionDlg() : CDialogP_VK(Template()) { BindControl(IDC_PROGRESS, m_progress); }

ModemConnectionDlg::~ModemConnectionDlg() { DestroyWindow(); }

void ModemConnectionDlg::SetStatusListener(std::function<void(const std::string&)> listener) {
    statusListener() = std::move(listener);
}

int ModemConnectionDlg::DialRemote(int mode, const std::string& phone, const std::string& unit,
                                   const std::string& pin) {
    m_nMode = mode;
    m_strPhone = phone;
    m_strUnit = unit;
    m_strPin = pin;
    // Reset on each call so that a reused dialog never reports the previous run's result or
    // detail.
    m_nResult = 0;
    m_nErrorDetail = 0;
    m_bAborted = false;
    m_strStatus.clear();
    // DoModal returns only after an EndDialog call, so m_nResult holds this run's outcome by then.
    DoModal();
    return m_nResult;
}

bool ModemConnectionDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    SetTimer(kStartTimer, kStartDelayMs);
    return true;
}

void ModemConnectionDlg::OnTimer(int timerId) {
    if (timerId != kStartTimer) return CDialogP_VK::OnTimer(timerId);
    KillTimer(kStartTimer);
    RunSequence();
}

void ModemConnectionDlg::SetStatus(const std::string& text) {
    m_strStatus = text;
    SetDlgItemText(IDC_STATUS, text);
    if (auto& listener = statusListener()) listener(text);
}

void ModemConnectionDlg::RunSequence() {
    m_progress.SetRange(0, kProgressSteps);
    m_progress.SetPos(0);
    int step = 0;
    SetStatus(modem::kConnectingText);
    // Without the port there is nobody to dial: the sequence ends here.
    if (!OpenPort(GetLocalPort(), modem::kBaud)) {
        m_nResult = 0;
        EndDialog(ui::IDCANCEL);
        return;
    }
    // Abort must stay within reach while the port is open.
    EnableWindow(true);
    try {
        const auto request = ModemDialRequest::Build(m_strPhone, m_strUnit, m_strPin);
        m_progress.SetPos(step++);
        m_link.sendMessage(modem::kCmdDial, request.data(), static_cast<std::uint8_t>(request.size()));
        m_link.readShortReply(modem::kDialTimeoutMs, modem::kAckDial);
        std::uint8_t code = 0;
        do {
            m_progress.SetPos(step++);
            // Each poll is a short frame with value 0; the reply's low byte is the progress code
            // and its high byte the detail.
            const std::uint16_t reply = m_link.sendCommand(modem::kCmdProgress, 0, modem::kProgressTimeoutMs);
            code = static_cast<std::uint8_t>(reply & 0xFF);
            const auto detail = static_cast<std::uint8_t>(reply >> 8);
            if (auto text = modem::ProgressText(code, detail)) SetStatus(*text);
            if (code == modem::kFailed) {
                // The failure stays on screen until the user presses Abort.
                m_nErrorDetail = detail;
                // The port closes but the dialog stays open, and m_nResult keeps the 0 that
                // DialRemote set.
                ClosePort();
                return;
            }
        } while (code != modem::kConnected);
        m_nResult = 1;
        ClosePort();
        EndDialog(ui::IDOK);
    } catch (const JException& e) {
        Fail(e.GetText());
    } catch (const CSerialException& e) {
        Fail(e.GetErrorMessage());
    }
}

void ModemConnectionDlg::Fail(const std::string& text) {
    // Abort closed the port under the waiting link: nothing failed.
    if (m_bAborted) return;
    SetStatus(modem::kConnectionErrorText);
    MessageBox(text);
    ClosePort();
    m_nResult = 0;
    EndDialog(ui::IDCANCEL);
}

void ModemConnectionDlg::OnCancel() {
    // Set before ClosePort, so the link error that closing the port raises inside RunSequence is
    // ignored by Fail.
    m_bAborted = true;
    KillTimer(kStartTimer);
    ClosePort();
    m_nResult = 0;
    EndDialog(ui::IDCANCEL);
}
