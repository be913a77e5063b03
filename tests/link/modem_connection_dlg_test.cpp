/*
 * Runs ModemConnectionDlg's dial sequence against a simulated modem unit served on a pty, with a
 * headless front end in place of a window. The fixture points the dialog's port at the virtual
 * device. It records each status text with the progress bar's position at that moment. Each test
 * scripts the unit's poll answers and then checks the dial result and whether the dialog ended
 * itself or stayed open until the front end closed it. It also checks which message boxes appeared
 * and that the serial port is closed afterwards.
 */
#include "link/modem_connection_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "link/virtual_modem_unit.h"
#include "platform/clock.h"
#include "sim/scripted_product.h"
#include "sim/virtual_device.h"
#include "support/temp_dir.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"

namespace {

// Presses Abort as soon as the modem unit has taken a poll, from inside the
// wait of the link, as a user's click arrives through the event pump.
class AbortingFrontEnd : public ui::HeadlessFrontEnd {
public:
    // The abort fires once per dial: pressed stays set until the test clears it, so later pumps
    // during the same dial do nothing.
    void pumpEvents() override {
        HeadlessFrontEnd::pumpEvents();
        if (abortAfterPoll && abortAfterPoll() && !pressed) {
            pressed = true;
            abort(ModemConnectionDlg::Instance());
        }
    }
    // The unit's poll is no event of this front end: a wait looks for it
    // every few milliseconds, where a window would be woken by the click.
    platform::WaitResult waitForEvents(int fd, std::uint64_t untilUs) override {
        // While an abort is pending, each wait is capped at 5 ms so the poll count is looked at
        // often; once pressed, waits run to the caller's deadline again.
        if (abortAfterPoll && !pressed) untilUs = std::min(untilUs, platform::nowUs() + 5000);
        return HeadlessFrontEnd::waitForEvents(fd, untilUs);
    }
    // Left empty by default, so the front end then only pumps and waits as its base does.
    std::function<bool()> abortAfterPoll;
    std::function<void(ui::Dialog&)> abort;
    bool pressed = false;
};

class ModemConnectionDlgTest : public ::testing::Test {
protected:
    // The front end is installed and the device started before the dialog is given the device's
    // pty path. The listener reads the bar inside the callback, so each recorded position is the
    // one shown together with that text.
    void SetUp() override {
        ui::FrontEnd::install(&frontEnd);
        device->start();
        CDialogP_VK::SetPortOverride(device->portPath());
        ModemConnectionDlg::SetStatusListener([this](const std::string& text) {
            statuses.push_back(text);
            positions.push_back(dialog().GetProgressBar()->GetPos());
        });
    }
    // Undoes SetUp, so no listener, port override or front end outlives the test.
    void TearDown() override {
        ModemConnectionDlg::SetStatusListener(nullptr);
        CDialogP_VK::SetPortOverride(std::nullopt);
        ui::FrontEnd::install(nullptr);
    }
    static ModemConnectionDlg& dialog() { return ModemConnectionDlg::Instance(); }
    // Returns 1 when the connection stands and 0 after any failure, abort or open error, as the
    // tests below expect.
    int dial() { return dialog().DialRemote(1, "0*12", "3", "5829"); }
    // Whether the dialog stayed open until the front end closed it.
    bool leftOpen() const { return frontEnd.modalRuns().back().closedForLackOfInput; }

    testsupport::ScopedConfigHome config;
    AbortingFrontEnd frontEnd;
    std::shared_ptr<sim::ScriptedProduct> remote = std::make_shared<sim::ScriptedProduct>();
    std::shared_ptr<sim::VirtualModemUnit> unit = std::make_shared<sim::VirtualModemUnit>(remote);
    // The device serves the unit, which serves the remote, on a pty whose path SetUp hands to the
    // dialog.
    std::unique_ptr<sim::VirtualDevice> device = std::make_unique<sim::VirtualDevice>(unit);
    std::vector<std::string> statuses;
    std::vector<int> positions;
};

TEST_F(ModemConnectionDlgTest, ConnectsStepByStepAndClosesItself) {
    // Each answer carries the code in the low byte and the detail in the high byte, so 0x0309 is
    // code 9 with detail 3, a code with no text.
    unit->setSteps({1, 1, 2, 3, 4, 5, 6, 0x0309, 7, 8});
    EXPECT_EQ(dial(), 1);
    EXPECT_FALSE(leftOpen());
    EXPECT_EQ(frontEnd.modalRuns().back().templateId, ModemConnectionDlg::IDD);
    EXPECT_EQ(unit->lastDialRequest(), (std::vector<std::uint8_t>{0, 10, 1, 2, 0xFF, 3, 5, 8, 2, 9}));
    EXPECT_TRUE(unit->connected());
    EXPECT_FALSE(dialog().GetSerialPort().IsOpen());
    // Code 9 keeps the text; the bar moves one step per poll.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Connecting to remote VokaraDuo", "Remote unit is answering",
                                                  "Remote unit is answering", "Entering Remote program mode",
                                                  "Unit number OK", "PIN code OK", "Starting data transfer",
                                                  "Data part one is OK", "Data part two is OK",
                                                  "Data part three is OK"}));
    // The first status comes before any poll, at 0. Polls one to seven each give a text at
    // positions 1 to 7. The eighth (0x0309) moves the bar to 8 without a text. The last two
    // answers both record 9.
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 9, 9}));
    EXPECT_TRUE(frontEnd.messageBoxes().empty());
}

TEST_F(ModemConnectionDlgTest, FailureStaysInTheOpenDialogUntilAbort) {
    struct Case {
        std::uint16_t reply;
        const char* text;
    } cases[] = {
        {0x0100, "ERROR: No dial tone detected, check line connection"},
        {0x0200, "ERROR: Remote is not answering, check phone number"},
        {0x0300, "ERROR: Remote connection failed (detail 3)"},
    };
    // The fixture's unit, dialog and statuses carry over between cases, so each case sets fresh
    // steps and checks only the last status.
    for (const auto& c : cases) {
        unit->setSteps({1, c.reply});
        EXPECT_EQ(dial(), 0);
        EXPECT_TRUE(leftOpen()) << c.text;
        EXPECT_EQ(statuses.back(), c.text);
        // The detail is the reply's high byte: 0x0200 gives 2.
        EXPECT_EQ(dialog().GetErrorDetail(), c.reply >> 8);
        EXPECT_FALSE(dialog().GetSerialPort().IsOpen());
        EXPECT_TRUE(frontEnd.messageBoxes().empty());
    }
}

TEST_F(ModemConnectionDlgTest, AbortEscAndTheCloseBoxEndAWaitingPollAtOnce) {
    // With no steps every poll waits unanswered, so only the abort can end the dial.
    unit->setSteps({});  // the unit never answers a poll
    frontEnd.abortAfterPoll = [this] { return unit->polls() > 0; };
    const std::function<void(ui::Dialog&)> ways[] = {
        [](ui::Dialog& d) { d.Click(ModemConnectionDlg::IDC_ABORT); },
        [](ui::Dialog& d) { d.KeyDown(ui::Key::Escape); },
        [](ui::Dialog& d) { d.Close(); },
    };
    for (const auto& way : ways) {
        // Clearing pressed for each way is needed, or pumpEvents would skip the abort on the
        // second and third rounds.
        frontEnd.pressed = false;
        frontEnd.abort = way;
        // Enter does not abort by accident.
        frontEnd.queueModalScript([](ui::Dialog& d) { d.KeyDown(ui::Key::Enter); });
        EXPECT_EQ(dial(), 0);
        EXPECT_TRUE(frontEnd.pressed);
        // Not closed for lack of input: the abort itself ended the dialog, Enter having done
        // nothing.
        EXPECT_FALSE(leftOpen());
        EXPECT_TRUE(frontEnd.messageBoxes().empty());
        EXPECT_FALSE(dialog().GetSerialPort().IsOpen());
    }
}

TEST_F(ModemConnectionDlgTest, LinkErrorIsShownAndEndsTheDialog) {
    auto wrong = std::make_shared<sim::ScriptedProduct>();
    // This product answers the dial with a short frame of code 0x13 instead of the acknowledgement
    // the dialog waits for.
    wrong->on(sim::ScriptedProduct::Match::anyWith(modem::kCmdDial), sim::Reply{sim::ReplyChunk::shortFrame(0x13, 0)});
    // The new device gets its own pty, so the override is set again after it starts.
    device = std::make_unique<sim::VirtualDevice>(wrong);
    device->start();
    CDialogP_VK::SetPortOverride(device->portPath());
    EXPECT_EQ(dial(), 0);
    EXPECT_FALSE(leftOpen());
    EXPECT_EQ(statuses.back(), "Connection ERROR");
    ASSERT_EQ(frontEnd.messageBoxes().size(), 1u);
    EXPECT_EQ(frontEnd.messageBoxes()[0].request.text, "Invalid response from device");
    EXPECT_EQ(frontEnd.messageBoxes()[0].request.caption, "");
}

TEST_F(ModemConnectionDlgTest, PortThatCannotBeOpenedEndsTheSequence) {
    CDialogP_VK::SetPortOverride("/dev/no-such-modem");
    EXPECT_EQ(dial(), 0);
    EXPECT_FALSE(leftOpen());
    ASSERT_EQ(frontEnd.messageBoxes().size(), 1u);
    // rfind from position 0 succeeds only when the text begins with this prefix.
    EXPECT_EQ(frontEnd.messageBoxes()[0].request.text.rfind("Could not open serial port!", 0), 0u);
    // No dial reached the unit, so the sequence stopped at the failed open.
    EXPECT_EQ(unit->dials(), 0);
}

}  // namespace
