/*
 * Implements the alarm-test command. It parses the options into an AlarmMessage and fills a
 * Service Alarm dialog with it as a user would. It then presses Send with the chosen device forced
 * for the length of the command. The dialog's log lines are echoed to the output. The exit status
 * reports whether Send returned a status other than a timeout.
 */
#include <ostream>
#include <string>

#include "cli/command_table.h"
#include "cli/number_parser.h"
#include "cli/port_choice.h"
#include "cli/usage_error.h"
#include "phones/service_alarm_dlg.h"
#include "ui/combo_box.h"

namespace cli {
namespace {

using D = CServiceAlarmDlg;

// The device override for the length of one command.
struct PortOverride {
    // This is constructed before the dialog and destroyed after it, so every port opening during
    // the command uses the chosen device, even while unwinding from an exception.
    explicit PortOverride(std::string path) { CDialogP_VK::SetPortOverride(std::move(path)); }
    ~PortOverride() { CDialogP_VK::SetPortOverride(std::nullopt); }
};

}  // namespace

// The Service Alarm dialog's Send, its opening values changed by the options.
int alarmTestCommand(CliContext& context, const std::vector<std::string>& args) {
    AlarmMessage message;  // the dialog's opening values
    auto value = [&](std::size_t& i) -> const std::string& {
        // An option given last with no value is a usage error; otherwise i is advanced so the loop
        // skips over the value.
        if (i + 1 >= args.size()) throw UsageError("alarm-test: " + args[i] + " needs a value");
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--code") {
            // As the dialog's field takes a typed code: letters in upper case.
            message.code = value(i);
            for (char& c : message.code)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        } else if (a == "--floor") {
            const std::string& text = value(i);
            const std::uint32_t floor = NumberParser::parse(text, AlarmMessage::kFloors, "--floor");
            // Only the lower bound is checked here, and the upper one is passed to NumberParser.
            // The option is 1-based and the combo box 0-based, so --floor 3 selects index 2.
            if (floor < 1) throw UsageError("alarm-test: --floor is 1..16");
            message.floorIndex = static_cast<int>(floor) - 1;
        } else if (a == "--position") {
            message.position = static_cast<int>(NumberParser::parse(value(i), AlarmMessage::kMaxPosition, "--position"));
        } else if (a == "--floor-zone") message.floorZone = true;
        else if (a == "--below") message.below = true;
        else if (a == "--moving") message.moving = true;
        else if (a == "--user") message.user = true;
        else throw UsageError("alarm-test: unknown argument \"" + a + "\"");
    }

    PortOverride port(PortChoice::devicePath(context));
    CServiceAlarmDlg dlg;
    dlg.Create();
    dlg.SetDlgItemText(D::IDC_CODE, message.code);
    dlg.Item<ui::ComboBox>(D::IDC_FLOOR).SetCurSel(message.floorIndex);
    dlg.SetDlgItemInt(D::IDC_POSITION, message.position);
    dlg.CheckDlgButton(D::IDC_FLOOR_ZONE, message.floorZone ? 1 : 0);
    dlg.CheckRadioButton(D::IDC_ABOVE, D::IDC_BELOW, message.below ? D::IDC_BELOW : D::IDC_ABOVE);
    dlg.CheckRadioButton(D::IDC_STOPPED, D::IDC_MOVING, message.moving ? D::IDC_MOVING : D::IDC_STOPPED);
    dlg.CheckRadioButton(D::IDC_SUPERVISION, D::IDC_USER, message.user ? D::IDC_USER : D::IDC_SUPERVISION);
    dlg.SetLogListener([&](const std::string& line) {
        std::string shown = line;
        // A line ending in CR LF loses the CR and keeps the LF, so the terminal gets a plain
        // newline.
        if (shown.size() >= 2 && shown.compare(shown.size() - 2, 2, "\r\n") == 0) shown.erase(shown.size() - 2, 1);
        context.out << shown << std::flush;
    });
    const std::optional<std::uint8_t> result = dlg.Send();
    dlg.DestroyWindow();
    // A missing result and the timeout status both count as failure.
    return result && *result != basso::kStatusTimeOut ? kExitOk : kExitFailed;
}

}  // namespace cli
