/*
 * Runs the service alarm dialog. It builds its own template, turns its controls into an
 * AlarmMessage, sends the message over the serial port and logs each status the telephone reports.
 * Send checks the values and opens the port. It then writes the message and waits twice through
 * WaitForAnswer and ReadAnswer, first for an answer and then for the result. A scoped closer
 * closes the port and enables Send again on every way out. The log is kept in m_strLog as well as
 * in the edit, so a later opening shows it again.
 */
#include "phones/service_alarm_dlg.h"

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/requests.h"
#include "ui/template_label.h"

namespace {

using ui::Kind;
namespace S = ui::Style;
using Controls = std::vector<ui::ControlTemplate>;
using D = CServiceAlarmDlg;

constexpr int kWidth = 220;
constexpr int kHeight = 214;
// How often the long wait looks whether the dialog was closed.
constexpr std::uint32_t kCloseCheckMs = 100;

// The dialog's labels each start a group.
void Label(Controls& c, const char* text, int x, int y, int w) { ui::Label(c, text, x, y, w, S::Group); }

// The names run from "1" up to kFloors, so combo index 0 is floor 1 and the index goes straight
// into floorIndex.
std::vector<std::string> FloorNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= AlarmMessage::kFloors; ++i) names.push_back(std::to_string(i));
    return names;
}

// The code is taken as typed, but a letter typed in lower case would be sent
// as "A"; showing it in upper case sends what the technician meant.
std::optional<char> UpperCase(char c) {
    // Only a to z change; every other character is returned as it is.
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return c;
}

}  // namespace

ui::DialogTemplate CServiceAlarmDlg::Template() {
    ui::DialogTemplate tpl{IDD, "Service Alarm", kWidth, kHeight, {}};
    Controls& c = tpl.controls;
    constexpr unsigned kField = S::TabStop | S::Group;

    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Error", 7, 7, 70, 31});
    Label(c, "Code:", 15, 19, 22);
    c.push_back({Kind::Edit, IDC_CODE, "", 40, 19, 28, 12, kField});

    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Call", 83, 7, 130, 31, S::Group});
    Label(c, "Type:", 91, 19, 22);
    // The first radio of each pair starts a group and the second carries no style, so each pair
    // stays together for CheckRadioButton.
    c.push_back({Kind::RadioButton, IDC_SUPERVISION, "Supervision", 116, 20, 54, 10, kField});
    c.push_back({Kind::RadioButton, IDC_USER, "User", 172, 20, 36, 10});

    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Position", 7, 42, 206, 62, S::Group});
    Label(c, "Floor:", 15, 55, 24);
    c.push_back({Kind::ComboBox, IDC_FLOOR, "", 42, 55, 30, 120, S::DropDownList | S::VScroll | kField, FloorNames()});
    Label(c, "Position:", 80, 55, 32);
    c.push_back({Kind::Edit, IDC_POSITION, "", 114, 55, 36, 12, kField | S::Number});
    c.push_back({Kind::CheckBox, IDC_FLOOR_ZONE, "Floor zone", 158, 56, 50, 10, kField});
    Label(c, "Relative:", 15, 70, 32);
    c.push_back({Kind::RadioButton, IDC_ABOVE, "Above", 52, 71, 44, 10, kField});
    c.push_back({Kind::RadioButton, IDC_BELOW, "Below", 98, 71, 40, 10});
    Label(c, "Status:", 15, 85, 32);
    c.push_back({Kind::RadioButton, IDC_STOPPED, "Stopped", 52, 86, 44, 10, kField});
    c.push_back({Kind::RadioButton, IDC_MOVING, "Moving", 98, 86, 40, 10});

    c.push_back({Kind::GroupBox, ui::IDC_STATIC, "Tx/Rx Info", 7, 108, 206, 80, S::Group});
    c.push_back({Kind::Edit, IDC_LOG, "", 14, 120, 192, 62, S::MultiLine | S::ReadOnly | S::VScroll | kField});

    c.push_back({Kind::PushButton, IDC_SEND, "Send", 52, 194, 50, 14, kField | S::DefaultButton});
    c.push_back({Kind::PushButton, IDC_CLOSE, "Close", 118, 194, 50, 14, S::TabStop});
    return tpl;
}

namespace {
CServiceAlarmDlg* g_instance = nullptr;
}

CServiceAlarmDlg::CServiceAlarmDlg() : CDialogP_VK(Template()) {
    // While the first object exists, later objects leave g_instance alone; after it is destroyed,
    // the next object constructed takes its place.
    if (!g_instance) g_instance = this;
}

CServiceAlarmDlg::~CServiceAlarmDlg() {
    // The pointer is cleared only if it is this object, so destroying another dialog keeps the
    // first one registered.
    if (g_instance == this) g_instance = nullptr;
    DestroyWindow();
}

CServiceAlarmDlg* CServiceAlarmDlg::Instance() { return g_instance; }

void CServiceAlarmDlg::SetAnswerTimeouts(std::uint32_t firstMs, std::uint32_t resultMs) {
    m_firstAnswerMs = firstMs;
    m_resultMs = resultMs;
}

bool CServiceAlarmDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    // A default AlarmMessage supplies the start values, so each opening starts the same whatever
    // was sent before.
    const AlarmMessage opening;
    auto& code = Item<ui::Edit>(IDC_CODE);
    code.SetCharFilter(UpperCase);
    code.SetWindowText(opening.code);
    CheckRadioButton(IDC_SUPERVISION, IDC_USER, opening.user ? IDC_USER : IDC_SUPERVISION);
    CheckDlgButton(IDC_FLOOR_ZONE, opening.floorZone ? 1 : 0);
    CheckRadioButton(IDC_ABOVE, IDC_BELOW, opening.below ? IDC_BELOW : IDC_ABOVE);
    CheckRadioButton(IDC_STOPPED, IDC_MOVING, opening.moving ? IDC_MOVING : IDC_STOPPED);
    auto& position = Item<ui::Edit>(IDC_POSITION);
    // The field takes as many characters as kMaxPosition has digits; TakeValues still checks the
    // value itself.
    position.SetLimitText(std::to_string(AlarmMessage::kMaxPosition).size());
    SetDlgItemInt(IDC_POSITION, opening.position);
    Item<ui::ComboBox>(IDC_FLOOR).SetCurSel(opening.floorIndex);
    // The log of earlier openings stays.
    auto& log = Item<ui::Edit>(IDC_LOG);
    // The whole log so far is shown again and scrolled to its end.
    log.SetWindowText(m_strLog);
    log.ScrollToEnd();
    return true;
}

void CServiceAlarmDlg::OnNotify(const ui::Notification& n) {
    if (n.code == ui::Notify::Clicked && n.id == IDC_SEND) {
        Send();
        return;
    }
    if (n.code == ui::Notify::Clicked && n.id == IDC_CLOSE) {
        EndDialog(0);
        return;
    }
    CDialogP_VK::OnNotify(n);
}

bool CServiceAlarmDlg::TakeValues(AlarmMessage& message) {
    const std::string position = GetDlgItemText(IDC_POSITION);
    // The five-character limit keeps std::stoi within int range. Empty text or any non-digit
    // fails, for example "" or "12a", while "007" passes as 7.
    const bool number = !position.empty() && position.size() <= 5 &&
                        std::all_of(position.begin(), position.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Nothing in message is written before this check passes, so a refused value leaves the
    // caller's message as it was.
    if (!number || std::stoi(position) > AlarmMessage::kMaxPosition) {
        MessageBox(kPositionRange, {}, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        SetFocus(IDC_POSITION);
        return false;
    }
    message.code = GetDlgItemText(IDC_CODE);
    // A negative selection becomes index 0, the first floor.
    message.floorIndex = std::max(Item<ui::ComboBox>(IDC_FLOOR).GetCurSel(), 0);
    message.position = std::stoi(position);
    message.floorZone = IsDlgButtonChecked(IDC_FLOOR_ZONE) != 0;
    // Each flag is true only when the second button of its pair is checked; otherwise the first
    // button's meaning is taken.
    message.below = GetCheckedRadioButton(IDC_ABOVE, IDC_BELOW) == IDC_BELOW;
    message.moving = GetCheckedRadioButton(IDC_STOPPED, IDC_MOVING) == IDC_MOVING;
    message.user = GetCheckedRadioButton(IDC_SUPERVISION, IDC_USER) == IDC_USER;
    return true;
}

void CServiceAlarmDlg::AppendStatus(std::uint8_t status) {
    const std::string line = AlarmMessage::LogLine(status);
    // A status with no log line is ignored completely: no text is added and the listener is not
    // called.
    if (line.empty()) return;
    // The line is kept in m_strLog even when the window is not created, so OnInitDialog can show
    // it later.
    m_strLog += line;
    if (IsCreated()) {
        auto& log = Item<ui::Edit>(IDC_LOG);
        log.AppendText(line);
        log.ScrollToEnd();
    }
    if (m_logListener) m_logListener(line);
}

bool CServiceAlarmDlg::WaitForAnswer(std::uint32_t timeoutMs, bool first) {
    // One absolute deadline covers the whole wait, so looping and slicing cannot stretch it.
    const std::uint64_t deadline = platform::nowMs() + timeoutMs;
    // Succeeds only with exactly one or two whole answers queued; any other count, such as a
    // partial answer, counts as none.
    if (first) {
        std::uint32_t queued = 0;
        // Each WaitReadable gets only the time left until the deadline.
        while ((queued = m_serialPort.GetQueuedCount()) < basso::kAnswerSize) {
            const std::uint64_t now = platform::nowMs();
            if (now >= deadline) break;
            m_serialPort.WaitReadable(static_cast<std::uint32_t>(deadline - now));
        }
        // A telephone that cannot call reports that and its result back to
        // back, and a USB adapter or a busy machine may hand both over at
        // once: the result then stays queued for its own wait.
        return queued == basso::kAnswerSize || queued == 2 * basso::kAnswerSize;
    }
    for (;;) {
        // Each slice lasts at most kCloseCheckMs and never goes past the deadline, so a closed
        // dialog is noticed within about 100 ms.
        const std::uint64_t slice = std::min(deadline, platform::nowMs() + kCloseCheckMs);
        // Stops when the bytes arrive, when the dialog has ended, or after the deadline; the
        // queued count below then decides the outcome.
        if (m_link.waitForBytes(basso::kAnswerSize, slice) || IsEnded() || platform::nowMs() > deadline) break;
    }
    // Anything but one whole answer counts as none.
    return m_serialPort.GetQueuedCount() == basso::kAnswerSize;
}

std::uint8_t CServiceAlarmDlg::ReadAnswer() {
    // The buffer is zero-filled before the read, and only its first byte is returned as the
    // status.
    std::uint8_t answer[basso::kAnswerSize] = {};
    m_serialPort.Read(answer, basso::kAnswerSize);
    m_serialPort.TraceReceived(TraceFrame::Shape::Unknown);
    return answer[0];
}

std::optional<std::uint8_t> CServiceAlarmDlg::Send() {
    AlarmMessage message;
    if (!TakeValues(message)) return std::nullopt;
    // Both failures return before the closer exists, so Send was never disabled and no port is
    // closed.
    if (!OpenPort(GetLocalPort(), GetBaudRate())) return std::nullopt;
    // Closed however the test ends, also when a front end stops it.
    struct Closer {
        CServiceAlarmDlg& dlg;
        // Runs on every return and on any exception leaving Send; Send is re-enabled only if the
        // window still exists.
        ~Closer() {
            dlg.ClosePort();
            if (dlg.IsCreated()) dlg.EnableDlgItem(IDC_SEND, true);
        }
    } closer{*this};
    // The port is open for up to a minute: Close stays usable, Send does not.
    EnableWindow(true);
    EnableDlgItem(IDC_SEND, false);
    // Two lines are logged before writing: kStatusNone's line, then the call kind's line (special
    // for a user call, standard otherwise).
    AppendStatus(basso::kStatusNone);
    AppendStatus(message.user ? basso::kStatusSpecial : basso::kStatusStandard);

    // Stays kStatusTimeOut if either answer fails to come, and that value is what gets logged and
    // returned.
    std::uint8_t result = basso::kStatusTimeOut;
    try {
        const auto bytes = message.Bytes();
        // Both buffers are purged so that stale bytes are not counted as an answer.
        m_serialPort.PurgeTx();
        m_serialPort.PurgeRx();
        m_serialPort.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        m_serialPort.Flush();
        // The first answer is logged at once; if two were queued, the second one is then read by
        // the result wait.
        if (WaitForAnswer(m_firstAnswerMs, true)) {
            AppendStatus(ReadAnswer());
            // If the dialog ended during this wait, Send returns nothing, and any result that was
            // read is not logged.
            if (WaitForAnswer(m_resultMs, false)) result = ReadAnswer();
            // Closed while the telephone was still calling: no result to report.
            if (IsEnded()) return std::nullopt;
        }
    } catch (const CSerialException& e) {
        // A serial error is shown and ends the send with no result; the closer still closes the
        // port.
        ShowFailure(e.GetErrorMessage());
        return std::nullopt;
    }
    AppendStatus(result);
    return result;
}
