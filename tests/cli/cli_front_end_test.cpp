#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_front_end.h"
#include "cli/refused_without_force.h"
#include "cli/unanswered_question.h"
#include "ui/dialog.h"
#include "ui/progress_bar.h"
#include "ui/requests.h"

namespace {

using cli::AnswerMode;

struct Outcome {
    int answer;
    std::string printed;
};

// One information box and one Yes/No question (default No) through a CLI
// front end with the given options, standard input not a terminal.
Outcome ask(AnswerMode mode, bool quiet = false, unsigned kind = 0, bool force = false) {
    cli::GlobalOptions options;
    options.answers = mode;
    options.quiet = quiet;
    options.force = force;
    std::ostringstream err;
    cli::CliFrontEnd frontEnd(options, err);
    frontEnd.setTerminals(false, false);
    ui::AfxMessageBox("Done\nall of it", ui::MB_ICONINFORMATION);
    int answer = ui::AfxMessageBox("Write it?", ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2 | kind);
    return {answer, err.str()};
}

TEST(CliFrontEnd, PrintsEveryBoxAndAnswersFromTheFlags) {
    EXPECT_EQ(ask(AnswerMode::Yes).answer, ui::IDYES);
    EXPECT_EQ(ask(AnswerMode::No).answer, ui::IDNO);
    EXPECT_EQ(ask(AnswerMode::Yes).printed, "Done\nall of it\nWrite it?\n");
    EXPECT_EQ(ask(AnswerMode::Yes, true).printed, "Write it?\n");  // --quiet keeps questions, drops information
}

TEST(CliFrontEnd, QuestionWithoutFlagOrTerminalIsUnanswered) {
    EXPECT_THROW(ask(AnswerMode::AskOnTerminal), cli::UnansweredQuestion);
}

// --yes alone does not answer a warning of a wrong product; --no still does.
TEST(CliFrontEnd, WrongProductQuestionNeedsForceBesideYes) {
    EXPECT_THROW(ask(AnswerMode::Yes, false, ui::MB_WRONGPRODUCT), cli::RefusedWithoutForce);
    EXPECT_EQ(ask(AnswerMode::Yes, false, ui::MB_WRONGPRODUCT, true).answer, ui::IDYES);
    EXPECT_EQ(ask(AnswerMode::No, false, ui::MB_WRONGPRODUCT).answer, ui::IDNO);
    EXPECT_EQ(ask(AnswerMode::Yes, false, 0, false).answer, ui::IDYES);
}

// The bar is erased when it goes back to its start and before a message, so
// no "0%" stays behind and what follows starts on its own line.
TEST(CliFrontEnd, ProgressLineIsClearedWhenDone) {
    using ui::Kind;
    cli::GlobalOptions options;
    options.answers = AnswerMode::Yes;
    std::ostringstream err;
    cli::CliFrontEnd frontEnd(options, err);
    frontEnd.setTerminals(false, true);
    ui::Dialog page(ui::DialogTemplate{9201, "", 100, 40, {{Kind::ProgressBar, 7, "", 0, 0, 100, 10}}});
    page.Create();
    auto* bar = dynamic_cast<ui::ProgressBar*>(page.GetDlgItem(7));
    ASSERT_NE(bar, nullptr);
    bar->SetRange(0, 4);
    bar->SetPos(2);
    EXPECT_NE(err.str().find("50%"), std::string::npos) << err.str();
    bar->SetPos(0);
    const std::string afterReset = err.str();
    EXPECT_EQ(afterReset.substr(afterReset.size() - 4), "\r\033[K");
    EXPECT_EQ(afterReset.find("0%\n"), std::string::npos);
    bar->SetPos(3);
    ui::AfxMessageBox("Done", ui::MB_ICONINFORMATION);
    EXPECT_NE(err.str().find("75%\r\033[KDone\n"), std::string::npos) << err.str();
    page.DestroyWindow();
}

}  // namespace
