/*
 * Drives the Ensa page: Read fills the bound controls from the thirteen items, and Write checks
 * every field into a WritePlan before sending anything. Read runs ReadItems inside
 * RunPortOperation and collects each setting the page cannot show into a list that is reported
 * afterwards, leaving that setting's controls as they were. Write refuses an empty page, builds
 * the plan with PlanWrite, opens the port and asks for confirmation, then sends WriteItems
 * followed by the closing command. StartTransfer sizes the progress bar to a command count and
 * Step advances it once per command, so kReadCommands and kWriteCommands must match the Step calls
 * of ReadItems and WriteItems.
 */
#include "phones/ensa_dlg.h"

#include "framework/show_product_dlg.h"
#include "phones/ensa_settings.h"
#include "ui/requests.h"

using namespace ensa;

namespace {

// Commands of a read: the three identity queries, the contacts, value and
// unit of every valued item, the codes, the summary inputs.
constexpr int kReadCommands = 3 + kContactItems + 2 * static_cast<int>(kValueItems.size()) + kItemCount + kSummaryCount;
// Commands of a write, the closing command aside.
constexpr int kWriteCommands = kContactItems + 2 * static_cast<int>(kValueItems.size()) + kItemCount + kSummaryCount;

// The weight given to the "&" labels between each summary alarm's two inputs.
constexpr int kNormalWeight = 400;

// n must be a valid item number, 0 to kItemCount - 1, because it indexes kItemNames directly.
std::string Name(int n) { return std::string(kItemNames[static_cast<std::size_t>(n)]); }

// Each line gets a newline in front, so the result appended to a heading puts every line on its
// own row; an empty list adds nothing.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n" + line;
    return text;
}

// Item number in the high byte, setting in the low byte: item 3 with setting 1 gives 0x0301.
std::uint16_t ItemValue(int n, std::uint8_t setting = 0) { return static_cast<std::uint16_t>(n << 8 | setting); }

}  // namespace

VokaraEnsaDlg::VokaraEnsaDlg() : CDialogP_VK(Template()), m_settings(EnsaSettings()) {
    UseSettings(m_settings);
    BindControl(IDC_PROGRESS, m_progress);
    BindControl(IDC_STATUS_LED, m_statusLed);
    SetStatusDisplay({&m_statusLed, &m_progress, IDC_STATUS_TEXT});
}

VokaraEnsaDlg::~VokaraEnsaDlg() { DestroyWindow(); }

bool VokaraEnsaDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    // The page starts empty.
    m_settings.ApplyLimits();
    // Labels that are missing from the dialog are skipped.
    for (int id : IDC_AND)
        if (ui::Control* label = GetDlgItem(id)) label->SetFontWeight(kNormalWeight);
    m_statusLed.SetState(CStaticLED::kIdle);
    // Focus starts on the door circuit's code field, item 7.
    SetFocus(kItems[kDoorCircuit].code);
    return true;
}

void VokaraEnsaDlg::ShowProduct() { ShowProductDlg().Show(IDB_PRODUCT, kCaption, this); }

// --- Device operations -------------------------------------------------------------

void VokaraEnsaDlg::Step() { m_progress.StepIt(); }

// Range 0 to commands with step 1, so each Step moves the bar by one command. The status text is
// kept in m_transfer so EndOperation can name the transfer that ended.
void VokaraEnsaDlg::StartTransfer(int commands, const char* status) {
    m_transfer = status;
    m_progress.SetRange(0, commands);
    m_progress.SetStep(1);
    m_progress.SetPos(0);
    SetStatusText(status);
}

void VokaraEnsaDlg::EndOperation(bool completed) {
    CDialogP_VK::EndOperation(completed);
    // For example "Uploading configuration - done".
    SetStatusText(std::string(m_transfer) + (completed ? " - done" : " - failed"));
}

// The refused list is filled inside the port operation and shown afterwards, even when the
// operation did not complete.
bool VokaraEnsaDlg::Read() {
    std::vector<std::string> refused;
    const bool completed = RunPortOperation([&] {
        StartTransfer(kReadCommands, kReading);
        ReadItems(refused);
    });
    if (!refused.empty())
        ui::MessageBox("These settings of the telephone cannot be shown; they were left as they were:" + Lines(refused),
                       kCaption, ui::MB_OK | ui::MB_ICONWARNING, this);
    return completed;
}

void VokaraEnsaDlg::ReadItems(std::vector<std::string>& refused) {
    Step();
    SetDlgItemText(IDC_SW_VERSION, SoftwareVersionText(m_link.sendCommand(kCmdSoftwareVersion, 0, kVersionTimeoutMs)));
    Step();
    SetDlgItemText(IDC_HW_VERSION, HardwareVersionText(m_link.sendCommand(kCmdHardwareVersion, 0, kVersionTimeoutMs)));
    Step();
    SetDlgItemText(IDC_SW_DATE, SoftwareDateText(m_link.sendCommand(kCmdSoftwareDate, 0, kVersionTimeoutMs)));

    for (int n = 0; n < kContactItems; ++n) {
        Step();
        // The contact type comes in the reply's high byte; anything above kContactNc (1) is
        // refused and the radio group keeps its state.
        const int contact = m_link.sendCommand(kCmdReadContact, ItemValue(n), kReadTimeoutMs) >> 8;
        if (contact <= kContactNc)
            ContactRadio(n).SetCheckValue(static_cast<std::uint16_t>(contact));
        else
            refused.push_back(Name(n) + ": contact type " + std::to_string(contact) + " is not known");
    }
    // Sized to the link's largest frame, and reused for every value reply.
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    for (int n : kValueItems) {
        Step();
        const std::uint8_t request[1] = {static_cast<std::uint8_t>(n)};
        m_link.sendMessage(kCmdReadValue, request, 1);
        // The reply's length comes from the high byte of the returned word, and the value bytes
        // start two bytes into the buffer. ValueFromBytes accepts any length, so a zero-length
        // reply reads as 0.
        const std::size_t length = m_link.readReplyUnchecked(kReadValueIdleMs, kReplyReadValue, buffer) >> 8;
        const std::uint32_t value = ValueFromBytes(std::span(buffer + 2, length));
        Step();
        // The unit code is read after the value, and both are handed to ShowValue together.
        const auto unitCode = static_cast<std::uint8_t>(m_link.sendCommand(kCmdReadUnit, ItemValue(n), kReadTimeoutMs) >> 8);
        ShowValue(n, unitCode, value, refused);
    }
    for (int n = 0; n < kItemCount; ++n) {
        Step();
        const std::uint16_t code = m_link.sendCommand(kCmdReadCode, ItemValue(n), kReadTimeoutMs);
        // High byte letter, low byte number; letter 0 shows as an empty field.
        CodeEdit(n).SetText(FormatCode({static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code)}));
    }
    for (int k = 0; k < kSummaryCount; ++k) {
        Step();
        // Summary k is addressed like an item, with k in the high byte; the first input comes back
        // in the high byte and the second in the low byte.
        const std::uint16_t inputs = m_link.sendCommand(kCmdReadSummary, ItemValue(k), kReadTimeoutMs);
        ShowSummaryInput(k, 0, static_cast<std::uint8_t>(inputs >> 8), refused);
        ShowSummaryInput(k, 1, static_cast<std::uint8_t>(inputs), refused);
    }
}

// A unit code without a page unit is refused. Alarm blocking is refused for every item but input 7
// (item 6), the only item whose unit group has a fourth button. Otherwise seconds 120 show as 2
// minutes.
void VokaraEnsaDlg::ShowValue(int n, std::uint8_t unitCode, std::uint32_t value, std::vector<std::string>& refused) {
    const auto shown = ensa::ShowValue(unitCode, value);
    if (!shown) {
        refused.push_back(Name(n) + ": unit code " + std::to_string(unitCode) + " is not known");
        return;
    }
    if (shown->unit == Unit::AlarmBlocking && n != kAlarmBlockingItem) {
        refused.push_back(Name(n) + ": alarm blocking, which only input 7 offers");
        return;
    }
    // The radio group's check value is the Unit's position.
    UnitRadio(n).SetCheckValue(static_cast<std::uint16_t>(shown->unit));
    ValueEdit(n).SetText(std::to_string(shown->value));
}

// Known numbers select their combo entry; input 7 and undefined numbers are refused and the combo
// is left as it was.
void VokaraEnsaDlg::ShowSummaryInput(int k, int which, std::uint8_t input, std::vector<std::string>& refused) {
    if (const auto entry = SummaryInputFromWire(input)) {
        SummaryInput(k, which).SetCurSel(*entry);
        return;
    }
    const std::string what = Name(kFirstSummary + k) + (which == 0 ? ": first input" : ": second input");
    if (input == kSummaryInput7)
        refused.push_back(what + " is input 7, which the list does not offer");
    else
        refused.push_back(what + " " + std::to_string(input) + " is not known");
}

// Only the code fields and the value fields are looked at; contact radios and summary combos do
// not count. Text made only of blanks still counts as not empty.
bool VokaraEnsaDlg::IsEmpty() {
    for (int n = 0; n < kItemCount; ++n)
        if (!CodeEdit(n).GetText().empty() || (HasValue(n) && !ValueEdit(n).GetText().empty())) return false;
    return true;
}

// Every field is checked and every problem is collected, rather than stopping at the first one.
// Items without a contact keep contact 0, and the deactivation code keeps a default value.
std::vector<std::string> VokaraEnsaDlg::PlanWrite(WritePlan& plan) {
    std::vector<std::string> problems;
    for (int n = 0; n < kItemCount; ++n) {
        ItemPlan& p = plan.items[n];
        const std::string codeText = CodeEdit(n).GetText();
        // An empty code field parses as letter 0, meaning no code.
        if (const auto code = ParseCode(codeText))
            p.code = *code;
        else
            problems.push_back(Name(n) + ": the code \"" + codeText + "\" is not a letter followed by a number from 0 to 255");
        if (HasContact(n)) p.contact = static_cast<std::uint8_t>(ContactRadio(n).GetCheckValue());
        if (!HasValue(n)) continue;
        const auto unit = static_cast<Unit>(UnitRadio(n).GetCheckValue());
        const std::string valueText = ValueEdit(n).GetText();
        // ToWire fails only on the text, so the cause is told apart here: blank text, then minutes
        // above kMaxMinutes, then any other number that does not fit 32 bits.
        if (const auto value = ToWire(unit, valueText))
            p.value = *value;
        else if (valueText.find_first_not_of(" \t") == std::string::npos)
            problems.push_back(Name(n) + ": enter a value");
        else if (unit == Unit::Minutes)
            problems.push_back(Name(n) + ": the value must be a whole number of minutes up to " +
                               std::to_string(kMaxMinutes));
        else
            problems.push_back(Name(n) + ": the value must be a whole number up to 4294967295");
    }
    for (int k = 0; k < kSummaryCount; ++k)
        for (int i = 0; i < 2; ++i) {
            // A negative selection means no entry is chosen.
            const int entry = SummaryInput(k, i).GetCurSel();
            if (entry < 0)
                problems.push_back(Name(kFirstSummary + k) + (i == 0 ? ": choose the first input" : ": choose the second input"));
            else
                plan.summaries[k][i] = SummaryInputToWire(entry);
        }
    return problems;
}

bool VokaraEnsaDlg::Write() {
    if (IsEmpty()) {
        ui::MessageBox(kNothingToWrite, kCaption, ui::MB_OK | ui::MB_ICONWARNING, this);
        return false;
    }
    // Checked before anything is sent, so a bad field never leaves the
    // telephone half written.
    WritePlan plan;
    if (const auto problems = PlanWrite(plan); !problems.empty()) {
        ui::MessageBox("The configuration cannot be written:" + Lines(problems), kCaption, ui::MB_OK | ui::MB_ICONWARNING,
                       this);
        return false;
    }
    // The port is opened only after the plan has passed. Declining the question closes it again
    // without sending anything.
    if (!OpenPort(GetLocalPort(), kBaud)) return false;
    if (ui::MessageBox(kWriteQuestion, kCaption, ui::MB_YESNO | ui::MB_ICONQUESTION, this) != ui::IDYES) {
        ClosePort();
        return false;
    }
    return RunOnOpenPort([&] {
        StartTransfer(kWriteCommands, kWriting);
        // Catching the failure here, instead of letting it leave the lambda, lets the closing
        // command still be sent.
        const auto failure = CatchFailure([&] { WriteItems(plan); });
        // The telephone is told the write has ended however it went. A port
        // that has failed may refuse this too; the first failure is reported.
        const auto closing = CatchFailure([this] { m_link.sendCommand(kCmdClose, 0, 0); });
        // Failures are rethrown in order, so the write's own failure takes precedence over a
        // failure of the closing command.
        if (failure || closing) throw JException(failure ? *failure : *closing);
    });
}

// Sends contacts, then the unit and value of each valued item, then codes, then summaries, with
// one Step per command as kWriteCommands counts them. Each long message waits for its short reply
// before the next is sent.
void VokaraEnsaDlg::WriteItems(const WritePlan& plan) {
    for (int n = 0; n < kContactItems; ++n) {
        Step();
        m_link.sendCommand(kCmdWriteContact, ItemValue(n, plan.items[n].contact), kWriteTimeoutMs);
    }
    for (int n : kValueItems) {
        const WireValue& v = plan.items[n].value;
        Step();
        // The unit code goes first as a short write; the value follows as a long message.
        m_link.sendCommand(kCmdWriteUnit, ItemValue(n, v.unitCode), kWriteTimeoutMs);
        Step();
        const auto bytes = ValueBytes(v.value);
        // Item number, then the value big-endian.
        const std::uint8_t message[5] = {static_cast<std::uint8_t>(n), bytes[0], bytes[1], bytes[2], bytes[3]};
        m_link.sendMessage(kCmdWriteValue, message, sizeof message);
        m_link.readShortReply(kWriteTimeoutMs, kReplyWriteValue);
    }
    for (int n = 0; n < kItemCount; ++n) {
        Step();
        const Code& code = plan.items[n].code;
        const std::uint8_t message[3] = {static_cast<std::uint8_t>(n), code.letter, code.number};
        m_link.sendMessage(kCmdWriteCode, message, sizeof message);
        m_link.readShortReply(kWriteTimeoutMs, kReplyWriteCode);
    }
    for (int k = 0; k < kSummaryCount; ++k) {
        Step();
        const std::uint8_t message[3] = {static_cast<std::uint8_t>(k), plan.summaries[k][0], plan.summaries[k][1]};
        m_link.sendMessage(kCmdWriteSummary, message, sizeof message);
        m_link.readShortReply(kWriteTimeoutMs, kReplyWriteSummary);
    }
}

// --- Notifications ----------------------------------------------------------

void VokaraEnsaDlg::OnNotify(const ui::Notification& n) {
    // Clicks on the page's own buttons are handled here; every other notification goes to the base
    // dialog.
    if (n.code == ui::Notify::Clicked) {
        switch (n.id) {
            case IDC_READ: Read(); return;
            case IDC_WRITE: Write(); return;
            case IDC_SET_DEFAULT: SetDefault(); return;
            case IDC_OPEN_FILE: OpenSettings(""); return;
            case IDC_SAVE_FILE: SaveSettings(""); return;
            case IDC_SHOW_PRODUCT: ShowProduct(); return;
            default: break;
        }
    }
    CDialogP_VK::OnNotify(n);
}
