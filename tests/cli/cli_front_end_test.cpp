#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_front_end.h"
#include "cli/unanswered_question.h"
#include "ui/requests.h"

namespace {

using cli::AnswerMode;

struct Outcome {
    int answer;
    std::string printed;
};

// One information box and one Yes/No question (default No) through a CLI
// front end with the given options, standard input not a terminal.
Outcome ask(AnswerMode mode, bool quiet = false) {
    cli::GlobalOptions options;
    options.answers = mode;
    options.quiet = quiet;
    std::ostringstream err;
    cli::CliFrontEnd frontEnd(options, err);
    frontEnd.setTerminals(false, false);
    ui::AfxMessageBox("Done\nall of it", ui::MB_ICONINFORMATION);
    int answer = ui::AfxMessageBox("Write it?", ui::MB_YESNO | ui::MB_ICONWARNING | ui::MB_DEFBUTTON2);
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

}  // namespace
