// The Service Alarm dialog against the virtual Basso.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "phones/basso_protocol.h"
#include "phones/service_alarm_dlg.h"
#include "phones/virtual_basso.h"
#include "sim/fault.h"
#include "sim/virtual_device.h"
#include "support/temp_dir.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"

namespace {

using D = CServiceAlarmDlg;

// Answers that are due are waited for as long as the telephone's own time-outs
// allow (the twin gives them at once, so this costs nothing): a loaded machine
// may not run the twin within a shorter wait. Only an answer the twin is set
// not to give is waited for briefly.
constexpr std::uint32_t kSilentMs = 200;

// Installs the headless front end, starts the virtual Basso and points the dialog's port at it.
// Each log line is collected as the dialog reports it. The destructor undoes these steps in
// reverse, so later tests neither see this port nor this front end.
class ServiceAlarm : public ::testing::Test {
protected:
    ServiceAlarm() {
        ui::FrontEnd::install(&fe);
        // Delays the telephone's result by 20 ms after its first answer, so the dialog reads the
        // two answers as separate arrivals unless a test changes this.
        phone->setResultDelay(20);
        device.start();
        CDialogP_VK::SetPortOverride(device.portPath());
        dlg.SetLogListener([this](const std::string& line) { heard.push_back(line); });
    }
    ~ServiceAlarm() override {
        CDialogP_VK::SetPortOverride(std::nullopt);
        dlg.DestroyWindow();
        ui::FrontEnd::install(nullptr);
    }
    // Opens the dialog without a modal loop, so the tests can drive its controls and call Send
    // directly.
    void Open() {
        dlg.Create();
        dlg.ShowWindow(true);
    }
    // Returns the bytes of the last alarm the telephone took, or an empty list if it has taken
    // none.
    std::vector<std::uint8_t> Heard() const {
        const auto m = phone->lastAlarm();
        return m ? std::vector<std::uint8_t>(m->begin(), m->end()) : std::vector<std::uint8_t>{};
    }

    testsupport::ScopedConfigHome config;
    ui::HeadlessFrontEnd fe;
    std::shared_ptr<sim::VirtualBasso> phone = std::make_shared<sim::VirtualBasso>();
    sim::VirtualDevice device{phone};
    CServiceAlarmDlg dlg;
    std::vector<std::string> heard;
};

// The opening values are code "A1", position 250 and floor 1. Sending them must produce the same
// bytes as a default AlarmMessage, and log one line per answer.
TEST_F(ServiceAlarm, SendsTheOpeningValuesAndLogsTheWholeExchange) {
    Open();
    EXPECT_EQ(dlg.GetWindowText(), "Service Alarm");
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_CODE), "A1");
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_POSITION), "250");
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_FLOOR), "1");

    ASSERT_TRUE(dlg.Click(D::IDC_SEND));

    const auto sent = AlarmMessage{}.Bytes();
    EXPECT_EQ(Heard(), std::vector<std::uint8_t>(sent.begin(), sent.end()));
    const std::string log = "<128> Msg Standard\r\n<130> Msg Accepted\r\n<136> Msg Transmited OK\r\n";
    EXPECT_EQ(dlg.GetLog(), log);
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_LOG), log);
    // The listener gets each line separately, in the same order as the accumulated log.
    EXPECT_EQ(heard, (std::vector<std::string>{"<128> Msg Standard\r\n", "<130> Msg Accepted\r\n",
                                               "<136> Msg Transmited OK\r\n"}));
    EXPECT_FALSE(dlg.IsPortOpen());
    EXPECT_TRUE(dlg.GetDlgItem(D::IDC_SEND)->IsWindowEnabled());
    EXPECT_TRUE(fe.messageBoxes().empty());
}

// The code typed is upper-cased as it is shown and as it is sent. The User radio makes the message
// type 0x81, which is logged as "<129> Msg Special".
TEST_F(ServiceAlarm, SendsWhatTheControlsSay) {
    Open();
    dlg.SetDlgItemText(D::IDC_CODE, "");
    dlg.TypeText(D::IDC_CODE, "b7");  // shown, and sent, in upper case
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_CODE), "B7");
    dlg.SelectItem(D::IDC_FLOOR, 2);
    dlg.SetDlgItemText(D::IDC_POSITION, "");
    dlg.TypeText(D::IDC_POSITION, "300");
    dlg.Click(D::IDC_MOVING);
    dlg.Click(D::IDC_BELOW);
    dlg.Click(D::IDC_USER);

    EXPECT_EQ(dlg.Send(), basso::kStatusTransmittedOk);
    EXPECT_EQ(Heard(), (std::vector<std::uint8_t>{0x81, 0x04, 0x42, 0x07, 0x2D, 0x1E, 0x0C}));
    EXPECT_EQ(dlg.GetLog().substr(0, 20), "<129> Msg Special\r\n<");
}

// Each case chooses the telephone's first answer and its result, either of which may stay silent.
// A result code that the dialog has no name for, such as 200, is returned as it is but logged as
// "<000> Unknown". A missing answer is logged and returned as a time-out.
TEST_F(ServiceAlarm, LogsWhatTheTelephoneAnswersOrThatItStayedSilent) {
    struct Case {
        std::optional<std::uint8_t> first, result;
        std::uint8_t returned;
        const char* log;  // after the message type's line
    };
    const Case cases[] = {
        {basso::kStatusLineBusy, basso::kStatusNoAnswer, 135, "<131> Err Line Busy\r\n<135> Err No Answer\r\n"},
        {basso::kStatusAccepted, 200, 200, "<130> Msg Accepted\r\n<000> Unknown\r\n"},
        {basso::kStatusAccepted, std::nullopt, basso::kStatusTimeOut, "<130> Msg Accepted\r\n<000> Time Out\r\n"},
        {std::nullopt, std::nullopt, basso::kStatusTimeOut, "<000> Time Out\r\n"},
    };
    Open();
    for (const Case& c : cases) {
        phone->setFirstAnswer(c.first);
        phone->setResult(c.result);
        // A silent answer gets only the short kSilentMs wait, so the cases do not sit through the
        // telephone's full time-outs.
        dlg.SetAnswerTimeouts(c.first ? basso::kFirstAnswerTimeoutMs : kSilentMs,
                              c.result ? basso::kResultTimeoutMs : kSilentMs);
        const std::string before = dlg.GetLog();
        EXPECT_EQ(dlg.Send(), c.returned);
        EXPECT_EQ(dlg.GetLog(), before + "<128> Msg Standard\r\n" + c.log);
    }
    EXPECT_EQ(dlg.GetDlgItemText(D::IDC_LOG), dlg.GetLog());
}

// A telephone that cannot call reports that and its result back to back, and a
// USB adapter may deliver both together: both are whole answers, not silence.
// A line that brings a stray byte along still counts as no answer.
TEST_F(ServiceAlarm, TakesBothAnswersWhenTheyArriveTogether) {
    // With no result delay, the busy answer and the no-transmission result leave together and may
    // arrive in one read. The exchange runs twenty times because whether they arrive together
    // depends on timing.
    phone->setFirstAnswer(basso::kStatusLineBusy);
    phone->setResult(basso::kStatusNoTransmission);
    phone->setResultDelay(0);
    Open();
    for (int run = 0; run < 20; ++run) {
        const std::string before = dlg.GetLog();
        ASSERT_EQ(dlg.Send(), basso::kStatusNoTransmission) << "run " << run;
        EXPECT_EQ(dlg.GetLog(), before + "<128> Msg Standard\r\n<131> Err Line Busy\r\n<137> Err No Transmission\r\n");
    }
    phone->setResult(std::nullopt);
    // Adds one stray byte to the next frame while the result stays silent. A partial answer must
    // still count as a time-out, not as a result.
    device.addFaultForNext(sim::Fault::parse("extra:1"), 1);
    dlg.SetAnswerTimeouts(kSilentMs, kSilentMs);
    const std::string before = dlg.GetLog();
    EXPECT_EQ(dlg.Send(), basso::kStatusTimeOut);
    EXPECT_EQ(dlg.GetLog(), before + "<128> Msg Standard\r\n<000> Time Out\r\n");
}

// Positions above 25500 and an empty field are refused before anything is sent. Each refusal shows
// the range message, and the log stays empty. 25500 itself is accepted.
TEST_F(ServiceAlarm, RefusesAPositionOutsideItsRange) {
    Open();
    for (const char* position : {"25501", "", "99999"}) {
        dlg.SetDlgItemText(D::IDC_POSITION, position);
        EXPECT_EQ(dlg.Send(), std::nullopt);
    }
    ASSERT_EQ(fe.messageBoxes().size(), 3u);
    EXPECT_EQ(fe.messageBoxes()[0].request.text, D::kPositionRange);
    EXPECT_EQ(phone->alarmCount(), 0);
    EXPECT_EQ(dlg.GetLog(), "");
    dlg.SetDlgItemText(D::IDC_POSITION, "25500");
    EXPECT_EQ(dlg.Send(), basso::kStatusTransmittedOk);
}

// The first modal run sends a user alarm. The second opening must show the default code and the
// Supervision radio again, yet still show the earlier exchange in the log.
TEST_F(ServiceAlarm, EachOpeningStartsAfreshButTheLogStays) {
    fe.queueModalScript([&](ui::Dialog&) {
        dlg.SetDlgItemText(D::IDC_CODE, "C3");
        dlg.Click(D::IDC_USER);
        dlg.Click(D::IDC_SEND);
        dlg.Click(D::IDC_CLOSE);
    });
    EXPECT_EQ(dlg.DoModal(), 0);
    std::string codeAtSecondOpening;
    std::string logAtSecondOpening;
    fe.queueModalScript([&](ui::Dialog&) {
        codeAtSecondOpening = dlg.GetDlgItemText(D::IDC_CODE);
        logAtSecondOpening = dlg.GetDlgItemText(D::IDC_LOG);
        EXPECT_EQ(dlg.GetCheckedRadioButton(D::IDC_SUPERVISION, D::IDC_USER), D::IDC_SUPERVISION);
        dlg.Click(D::IDC_CLOSE);
    });
    EXPECT_EQ(dlg.DoModal(), 0);
    EXPECT_EQ(codeAtSecondOpening, "A1");
    EXPECT_EQ(logAtSecondOpening, "<129> Msg Special\r\n<130> Msg Accepted\r\n<136> Msg Transmited OK\r\n");
}

// The posted Close is handled while Send waits for the result. The wait ends with only the type
// and acceptance lines logged, and the port is closed.
TEST_F(ServiceAlarm, CloseDuringTheLongWaitEndsItWithoutAResult) {
    phone->setResult(std::nullopt);
    fe.queueModalScript([&](ui::Dialog&) {
        // Runs from the wait for the result, which keeps the window's events flowing.
        fe.post([&] { dlg.Click(D::IDC_CLOSE); });
        dlg.Click(D::IDC_SEND);
    });
    EXPECT_EQ(dlg.DoModal(), 0);
    EXPECT_EQ(dlg.GetLog(), "<128> Msg Standard\r\n<130> Msg Accepted\r\n");
    EXPECT_FALSE(dlg.IsPortOpen());
}

// A port that fails to open shows its message and sends nothing. The log and the Send button are
// left as they were.
TEST_F(ServiceAlarm, APortThatDoesNotOpenLeavesTheLogAlone) {
    Open();
    CDialogP_VK::SetPortOverride("/nonexistent/tty");
    EXPECT_EQ(dlg.Send(), std::nullopt);
    ASSERT_EQ(fe.messageBoxes().size(), 1u);
    EXPECT_EQ(fe.messageBoxes()[0].request.text.rfind("Could not open serial port!", 0), 0u);
    EXPECT_EQ(dlg.GetLog(), "");
    EXPECT_TRUE(dlg.GetDlgItem(D::IDC_SEND)->IsWindowEnabled());
}

}  // namespace
