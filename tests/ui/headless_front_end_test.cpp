/*
 * Tests the headless front end the UI calls for message boxes, file dialogs, timers, modal runs,
 * posted messages, the wait cursor and the window title. Message boxes are answered from a
 * handler, a queue of answers or a policy, and every box is recorded; file dialogs take queued
 * paths; timers run in virtual time advanced by the test; modal runs are driven by queued scripts
 * or closed when nothing is left to end them. HeadlessTest installs a fresh front end for each
 * test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_wait.h"
#include "ui/dialog.h"
#include "ui/headless_front_end.h"
#include "ui/progress_bar.h"
#include "ui/requests.h"
#include "ui/wait_cursor.h"

namespace {

using ui::Kind;

constexpr int kModemLike = 9101;
// Abort uses IDCANCEL, so clicking it ends a modal run with IDCANCEL through the default handling.
constexpr int kIdAbort = ui::IDCANCEL;
constexpr int kIdSend = 1117;

// Installs a fresh headless front end for one test.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { ui::FrontEnd::install(&front); }
    void TearDown() override { ui::FrontEnd::install(nullptr); }
    ui::HeadlessFrontEnd front;
};

// Starts its work from a one-shot timer after it is shown, like the modem
// connection dialog, and ends itself when the work is done.
class TimerStartedDialog : public ui::Dialog {
public:
    TimerStartedDialog()
        : ui::Dialog(ui::DialogTemplate{kModemLike,
                                        "Dialog",
                                        150,
                                        60,
                                        {{Kind::ProgressBar, 1134, "", 5, 5, 140, 10},
                                         {Kind::PushButton, kIdSend, "Send", 5, 40, 40, 14},
                                         {Kind::PushButton, kIdAbort, "Abort", 100, 40, 40, 14}}}) {}

    bool endOnTimer = true;
    std::vector<std::string> log;

protected:
    bool OnInitDialog() override {
        log.push_back("init");
        // A one-shot timer due 200 ms of virtual time after creation; as this runs on every
        // initialisation, each modal run arms it afresh.
        SetTimer(1, 200);
        return true;
    }
    void OnTimer(int id) override {
        log.push_back("timer " + std::to_string(id));
        // With endOnTimer false the dialog stays open, which lets tests watch later timers or the
        // front end's closing.
        if (endOnTimer) EndDialog(ui::IDOK);
    }
    void OnNotify(const ui::Notification& n) override {
        if (n.code == ui::Notify::Clicked && n.id == kIdSend) {
            log.push_back("send");
            // The click is never passed on to the base handler: a yes ends the dialog with 42,
            // anything else leaves it open.
            if (ui::MessageBox("Send now?", "", ui::MB_YESNO) == ui::IDYES) EndDialog(42);
            return;
        }
        ui::Dialog::OnNotify(n);
    }
    std::intptr_t OnMessage(int msg, std::intptr_t w, std::intptr_t) override {
        // Logs the message number relative to WM_USER and its first parameter; the 1 returned is
        // what SendMessage hands back.
        log.push_back("message " + std::to_string(msg - ui::WM_USER) + " " + std::to_string(w));
        return 1;
    }
};

TEST_F(HeadlessTest, QuestionsTakeQueuedAnswersAndEveryBoxIsRecorded) {
    std::vector<std::string> seen;
    // A handler returning nullopt leaves the answer to the queue or policy but still sees every
    // box.
    front.setMessageBoxHandler([&](const ui::MessageBoxRequest& r) -> std::optional<int> {
        seen.push_back(r.text);
        return std::nullopt;
    });
    front.queueAnswer(ui::IDNO);
    front.queueAnswer(ui::IDYES);

    // An OK-only box is answered IDOK without taking a queued answer, so IDNO remains first in the
    // queue.
    EXPECT_EQ(ui::AfxMessageBox("Done"), ui::IDOK);  // an OK box leaves the queue alone
    EXPECT_EQ(ui::MessageBox("Do you want to write the configuration to the Corno?", "", ui::MB_YESNO), ui::IDNO);
    EXPECT_EQ(ui::MessageBox("Overwrite?", "Firmware", ui::MB_YESNO | ui::MB_ICONWARNING), ui::IDYES);
    // The queue is now empty, so the default button decides: the third of Yes, No, Cancel.
    EXPECT_EQ(ui::MessageBox("Third?", "", ui::MB_YESNOCANCEL | ui::MB_DEFBUTTON3), ui::IDCANCEL);  // default button
    front.setPolicy(ui::HeadlessFrontEnd::Policy::Affirmative);
    EXPECT_EQ(ui::MessageBox("Continue?", "", ui::MB_OKCANCEL), ui::IDOK);
    front.setPolicy(ui::HeadlessFrontEnd::Policy::Negative);
    // The Negative policy picks No where a box offers it.
    EXPECT_EQ(ui::MessageBox("Continue?", "", ui::MB_YESNOCANCEL), ui::IDNO);

    const auto& boxes = front.messageBoxes();
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(boxes[0].request.caption, "VokaraPro");
    EXPECT_EQ(boxes[0].request.icon, ui::MessageIcon::Warning);  // the framework's default for an OK box
    EXPECT_EQ(boxes[2].request.caption, "Firmware");
    EXPECT_EQ(boxes[2].request.buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(boxes[2].request.icon, ui::MessageIcon::Warning);
    EXPECT_EQ(boxes[3].request.defaultAnswer, ui::IDCANCEL);
    EXPECT_EQ(boxes[1].answer, ui::IDNO);
}

TEST_F(HeadlessTest, HandlerDecidesAndAnswersOutsideTheButtonsFallBack) {
    front.setMessageBoxHandler([](const ui::MessageBoxRequest& r) -> std::optional<int> {
        // The handler's answer is used when it names a button of the box; IDRETRY does not, so the
        // box falls back to its default, the second button, No.
        return r.text == "yes please" ? ui::IDYES : ui::IDRETRY;
    });
    EXPECT_EQ(ui::MessageBox("yes please", "", ui::MB_YESNO | ui::MB_DEFBUTTON2), ui::IDYES);
    EXPECT_EQ(ui::MessageBox("other", "", ui::MB_YESNO | ui::MB_DEFBUTTON2), ui::IDNO);  // Retry is no button here
    // IDOK is no button of a yes/no box either; without a default-button flag the first button,
    // Yes, is answered.
    front.queueAnswer(ui::IDOK);  // a wrong script does not reach the page either
    EXPECT_EQ(ui::MessageBox("other", "", ui::MB_YESNO), ui::IDYES);
}

TEST_F(HeadlessTest, FileDialogsTakeQueuedPathsAndAreRecorded) {
    front.queueFileName("/tmp/corno");
    front.queueFileName("");
    // The queued path has no extension, so the default one is added; the empty queued path counts
    // as cancelled.
    EXPECT_EQ(ui::GetSaveFileName("Vokara Corno|*.vco|All Files (*.*)|*.*||", "vco", "x.vco"), "/tmp/corno.vco");
    EXPECT_EQ(ui::GetOpenFileName("Vokara Corno|*.vco||", "vco"), "");
    EXPECT_EQ(ui::GetOpenFileName("Vokara Corno|*.vco||", "vco"), "");  // nothing queued: cancelled
    ASSERT_EQ(front.fileDialogs().size(), 3u);
    const auto& save = front.fileDialogs()[0].request;
    EXPECT_FALSE(save.open);
    // The save request asks before overwriting and the open request insists on an existing file.
    EXPECT_TRUE(save.OverwritePrompt());
    EXPECT_EQ(save.fileName, "x.vco");
    EXPECT_EQ(save.Filters().size(), 2u);
    EXPECT_TRUE(front.fileDialogs()[1].request.FileMustExist());
}

TEST_F(HeadlessTest, OneShotTimersFireInVirtualTimeInOrder) {
    TimerStartedDialog dlg;
    dlg.endOnTimer = false;
    dlg.Create();
    dlg.SetTimer(2, 50);
    dlg.SetTimer(3, 500);
    // At 199 the timer due at 50 has fired and timer 1, due at 200, has not.
    front.advance(199);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "timer 2"}));
    EXPECT_TRUE(dlg.HasTimer(1));
    // One more step reaches 200; timer 1 fires and, being one-shot, is removed.
    front.advance(1);
    EXPECT_EQ(dlg.log.back(), "timer 1");
    EXPECT_FALSE(dlg.HasTimer(1));  // one shot
    dlg.KillTimer(3);
    // Timer 3 was killed, so nothing is due when timers are run.
    EXPECT_EQ(front.runTimers(), 0);
    EXPECT_EQ(front.now(), 200u);

    dlg.SetTimer(4, 10);
    // Setting id 4 again moves it to 230 instead of 210, so after 20 ms nothing has fired.
    dlg.SetTimer(4, 30);  // set again: restarts
    front.advance(20);
    EXPECT_EQ(dlg.log.back(), "timer 1");
    // Destroying the dialog also removes its pending timer 4.
    dlg.DestroyWindow();  // takes its timers with it
    EXPECT_EQ(front.pendingTimers(), 0u);
    EXPECT_EQ(front.runTimers(), 0);
}

TEST_F(HeadlessTest, ModalRunEndsWhenTheDialogEndsItself) {
    TimerStartedDialog dlg;
    // The timer ends the dialog with IDOK, after which DoModal returns and the dialog is
    // destroyed.
    EXPECT_EQ(dlg.DoModal(), ui::IDOK);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "timer 1"}));
    EXPECT_FALSE(dlg.IsCreated());
    ASSERT_EQ(front.modalRuns().size(), 1u);
    EXPECT_EQ(front.modalRuns()[0].templateId, kModemLike);
    EXPECT_EQ(front.modalRuns()[0].caption, "Dialog");
    EXPECT_FALSE(front.modalRuns()[0].closedForLackOfInput);
}

TEST_F(HeadlessTest, ModalScriptDrivesTheDialogAndEachOpeningInitialisesAgain) {
    TimerStartedDialog dlg;
    dlg.endOnTimer = false;
    // The script runs once the dialog is visible and before its timer; the queued yes answers the
    // send question, so the run ends with 42.
    front.queueModalScript([](ui::Dialog& d) {
        EXPECT_TRUE(d.IsWindowVisible());
        d.Item<ui::ProgressBar>(1134).SetPos(50);
        d.Click(kIdSend);
    });
    front.queueAnswer(ui::IDYES);
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "send"}));  // ended before its timer

    front.queueModalScript([](ui::Dialog& d) {
        // The second run recreates the controls from the template and runs OnInitDialog again, so
        // the progress bar is back at 0.
        EXPECT_EQ(d.Item<ui::ProgressBar>(1134).GetPos(), 0);  // fresh from the template
        d.Click(kIdAbort);
    });
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(front.modalRuns().size(), 2u);
}

TEST_F(HeadlessTest, ModalRunWithNothingLeftToEndItIsClosedInsteadOfHanging) {
    TimerStartedDialog dlg;
    dlg.endOnTimer = false;
    // The timer fires without ending the dialog; with nothing else left, the front end closes the
    // run with IDCANCEL and marks it.
    EXPECT_EQ(dlg.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "timer 1"}));
    EXPECT_TRUE(front.modalRuns()[0].closedForLackOfInput);
}

TEST_F(HeadlessTest, PostedMessagesArriveFromThePumpAndNotAfterTheDialogIsGone) {
    auto dlg = std::make_unique<TimerStartedDialog>();
    dlg->Create();
    dlg->PostMessage(ui::WM_USER + 2, 7);
    // SendMessage runs the handler at once, while the posted message waits for the pump, so
    // message 1 is logged before message 2.
    EXPECT_EQ(dlg->SendMessage(ui::WM_USER + 1), 1);
    platform::waitForEvents(-1, 0);  // the platform's wait hook reaches the front end
    EXPECT_EQ(dlg->log, (std::vector<std::string>{"init", "message 1 0", "message 2 7"}));

    dlg->PostMessage(ui::WM_USER + 2);
    dlg.reset();
    // The dialog is destroyed with a message still posted; the pump still counts that message as
    // run, but it reaches no handler.
    EXPECT_EQ(front.runPosted(), 1);  // ran, found the dialog gone, did nothing
}

TEST_F(HeadlessTest, WaitCursorNestsAndTitleIsRecorded) {
    {
        // Each WaitCursor raises the depth and its destructor lowers it again.
        ui::WaitCursor outer;
        ui::WaitCursor inner;
        EXPECT_EQ(front.waitCursorDepth(), 2);
    }
    EXPECT_EQ(front.waitCursorDepth(), 0);
    ui::SetMainWindowTitle("Vokara Pro v2.75  Released: May  8 2006 /tmp/a.vco");
    EXPECT_EQ(front.title(), "Vokara Pro v2.75  Released: May  8 2006 /tmp/a.vco");
}

}  // namespace
