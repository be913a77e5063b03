#pragma once
#include <iosfwd>
#include <map>
#include <optional>
#include <vector>

#include "cli/global_options.h"
#include "ui/control.h"
#include "ui/headless_front_end.h"

namespace cli {

// The front end of the command line: every message box text goes to the
// error stream as it reads; questions are answered by --yes / --no, asked on
// the terminal when standard input is one, and otherwise stop the command
// (UnansweredQuestion). A question that warns of a wrong product or file is
// answered Yes by --yes only together with --force (else RefusedWithoutForce).
// Progress bars are drawn on the error stream when it
// is a terminal. --quiet leaves out the bar and the information messages.
// Timers follow the real clock. Installs itself for its lifetime.
class CliFrontEnd : public ui::HeadlessFrontEnd {
public:
    CliFrontEnd(const GlobalOptions& options, std::ostream& err);
    ~CliFrontEnd() override;

    // For tests: pretend standard input / standard error are (not) terminals.
    void setTerminals(bool input, bool error) {
        m_inputIsTerminal = input;
        m_errorIsTerminal = error;
    }

    void dialogCreated(ui::Dialog& dialog) override;
    void dialogDestroyed(ui::Dialog& dialog) override;

private:
    std::optional<int> answer(const ui::MessageBoxRequest& request);
    int askOnTerminal(const ui::MessageBoxRequest& request);
    // Erases the bar's line, so what follows starts on a clean one.
    void clearProgress();
    void drawProgress(int lower, int upper, int pos);

    GlobalOptions m_options;
    std::ostream& m_err;
    bool m_inputIsTerminal;
    bool m_errorIsTerminal;
    bool m_barShown = false;
    std::map<ui::Dialog*, std::vector<std::pair<ui::Control*, int>>> m_progressObservers;
};

}  // namespace cli
