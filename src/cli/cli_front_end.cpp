/*
 * Answers the program's message boxes and draws its progress bars on the terminal while a command
 * runs. The constructor installs the object as the front end and the destructor removes it. In
 * between, questions are answered from --yes/--no or asked on stdin, and progress bars are
 * observed per dialog.
 */
#include "cli/cli_front_end.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string>
#include <unistd.h>

#include "cli/refused_without_force.h"
#include "cli/unanswered_question.h"
#include "ui/dialog.h"
#include "ui/progress_bar.h"

namespace cli {

CliFrontEnd::CliFrontEnd(const GlobalOptions& options, std::ostream& err)
    : m_options(options), m_err(err), m_inputIsTerminal(isatty(0) == 1), m_errorIsTerminal(isatty(2) == 1) {
    setRealTime(true);
    setMessageBoxHandler([this](const ui::MessageBoxRequest& request) { return answer(request); });
    ui::FrontEnd::install(this);
}

CliFrontEnd::~CliFrontEnd() {
    clearProgress();
    ui::FrontEnd::install(nullptr);
}

void CliFrontEnd::clearProgress() {
    if (!m_barShown) return;
    // Returns to column 0 and erases the line with an ANSI escape, so the next message starts on a
    // clean line.
    m_err << "\r\033[K" << std::flush;
    m_barShown = false;
}

std::optional<int> CliFrontEnd::answer(const ui::MessageBoxRequest& request) {
    clearProgress();
    const bool information = !request.IsQuestion() && request.icon == ui::MessageIcon::Information;
    // Under --quiet only information messages that ask nothing are hidden; warnings, errors and
    // every question still print.
    if (!(m_options.quiet && information)) m_err << request.text << '\n';
    if (!request.IsQuestion()) return std::nullopt;
    switch (m_options.answers) {
        case AnswerMode::Yes:
            // --yes alone never accepts a wrong-product warning; the refusal ends the command with
            // status 1.
            if (request.kind == ui::QuestionKind::WrongProduct && !m_options.force) throw RefusedWithoutForce();
            return request.Affirmative();
        case AnswerMode::No: return request.Negative();
        case AnswerMode::AskOnTerminal: break;
    }
    // When stdin is not a terminal, a question without --yes or --no ends the command with status
    // 2.
    if (!m_inputIsTerminal) throw UnansweredQuestion(request.text);
    return askOnTerminal(request);
}

int CliFrontEnd::askOnTerminal(const ui::MessageBoxRequest& request) {
    const std::vector<int> answers = request.Answers();
    for (;;) {
        m_err << '[';
        for (std::size_t i = 0; i < answers.size(); ++i) m_err << (i ? "/" : "") << ui::AnswerName(answers[i]);
        m_err << "]? " << std::flush;
        std::string line;
        // End of input gives up on the question. An empty or unmatched line asks again. Otherwise
        // the first answer whose name starts with the typed letter, in any case, wins.
        if (!std::getline(std::cin, line)) throw UnansweredQuestion(request.text);
        for (int answer : answers) {
            std::string name = ui::AnswerName(answer);
            if (line.empty()) continue;
            if (std::tolower(static_cast<unsigned char>(line[0])) == std::tolower(static_cast<unsigned char>(name[0])))
                return answer;
        }
    }
}

void CliFrontEnd::dialogCreated(ui::Dialog& dialog) {
    ui::HeadlessFrontEnd::dialogCreated(dialog);
    // No bar is drawn when stderr is not a terminal or under --quiet, so redirected output gets no
    // redraw sequences.
    if (!m_errorIsTerminal || m_options.quiet) return;
    for (ui::Control* control : dialog.GetControls()) {
        auto* bar = dynamic_cast<ui::ProgressBar*>(control);
        if (!bar) continue;
        int token = bar->Observe([this, bar](ui::Control&, ui::Change, int) {
            drawProgress(bar->GetLower(), bar->GetUpper(), bar->GetPos());
        });
        // Tokens are kept per dialog so dialogDestroyed can unobserve each bar.
        m_progressObservers[&dialog].emplace_back(bar, token);
    }
}

void CliFrontEnd::dialogDestroyed(ui::Dialog& dialog) {
    auto found = m_progressObservers.find(&dialog);
    if (found != m_progressObservers.end()) {
        for (auto& [control, token] : found->second) control->Unobserve(token);
        m_progressObservers.erase(found);
    }
    ui::HeadlessFrontEnd::dialogDestroyed(dialog);
}

void CliFrontEnd::drawProgress(int lower, int upper, int pos) {
    // A bar put back to its start has finished (or not begun): nothing to show,
    // and nothing left on the line for the next output to follow.
    if (pos <= lower) {
        clearProgress();
        return;
    }
    const int span = upper - lower;
    const int width = 40;
    // For lower 0, upper 200 and pos 50: filled = 50*40/200 = 10 hashes, then 30 spaces, shown as
    // 25%. An empty range draws an empty bar at 0%.
    const int filled = span > 0 ? (pos - lower) * width / span : 0;
    m_err << "\r[" << std::string(static_cast<std::size_t>(std::max(0, filled)), '#')
          << std::string(static_cast<std::size_t>(std::max(0, width - filled)), ' ') << "] "
          << (span > 0 ? (pos - lower) * 100 / span : 0) << "%" << std::flush;
    m_barShown = true;
}

}  // namespace cli
