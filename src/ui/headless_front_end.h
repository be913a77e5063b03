#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/front_end.h"

namespace ui {

// A front end without a screen, for tests and the CLI. It records every
// request and answers from scripts:
// - message boxes: a box with one button is answered OK. A question takes the
//   next queued answer, else the handler's answer, else the default policy
//   (the default button, or Yes/OK, or No/Cancel). The handler sees every box
//   first, so it can also print them.
// - file dialogs: the next queued path, else the handler's, else cancelled.
// - modal runs: the next queued script, else the modal handler, runs with the
//   shown dialog; then posted calls and timers run until the dialog ends. When
//   nothing is left that could end it, the dialog is closed as by its close
//   box (OnClose, then EndDialog(IDCANCEL) if it still runs), so a run never hangs.
// - timers: in virtual time by default (advance, runTimers); with
//   setRealTime(true) they follow the monotonic clock and waits sleep.
class HeadlessFrontEnd : public FrontEnd {
public:
    enum class Policy { DefaultButton, Affirmative, Negative };

    struct MessageBoxRecord {
        MessageBoxRequest request;
        int answer = 0;
    };
    struct FileDialogRecord {
        FileDialogRequest request;
        std::string answer;
    };
    struct ModalRecord {
        int templateId = 0;
        std::string caption;
        int result = 0;
        bool closedForLackOfInput = false;
    };

    using MessageBoxHandler = std::function<std::optional<int>(const MessageBoxRequest&)>;
    using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest&)>;
    using ModalScript = std::function<void(Dialog&)>;

    HeadlessFrontEnd();
    ~HeadlessFrontEnd() override;

    // Message boxes.
    void queueAnswer(int answer);
    void setPolicy(Policy policy) { m_policy = policy; }
    void setMessageBoxHandler(MessageBoxHandler handler) { m_boxHandler = std::move(handler); }
    const std::vector<MessageBoxRecord>& messageBoxes() const { return m_boxes; }
    std::size_t pendingAnswers() const { return m_answers.size(); }

    // File dialogs ("" answers cancel).
    void queueFileName(std::string path);
    void setFileDialogHandler(FileDialogHandler handler) { m_fileHandler = std::move(handler); }
    const std::vector<FileDialogRecord>& fileDialogs() const { return m_files; }

    // Modal runs.
    void queueModalScript(ModalScript script);
    void setModalHandler(ModalScript handler) { m_modalHandler = std::move(handler); }
    const std::vector<ModalRecord>& modalRuns() const { return m_modals; }

    // Time and timers.
    void setRealTime(bool realTime);
    std::uint64_t now() const;  // ms since construction (virtual or real)
    // Lets `ms` pass, firing the timers that fall due on the way, in order.
    void advance(std::uint64_t ms);
    // Fires timers (jumping to each one's time) until none is left or
    // `maxFirings` have fired; returns how many fired.
    int runTimers(int maxFirings = 10000);
    std::size_t pendingTimers() const { return m_timers.size(); }
    bool hasTimer(const Dialog& dialog, int timerId) const;
    // Runs the posted calls (also those they post); returns how many ran.
    int runPosted();

    const std::string& title() const { return m_title; }
    int waitCursorDepth() const { return m_waitDepth; }
    int waitCursorUses() const { return m_waitUses; }  // begins so far
    void clearRecords();

    // FrontEnd
    int messageBox(const MessageBoxRequest& request) override;
    std::string fileDialog(const FileDialogRequest& request) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void setTimer(Dialog& dialog, int timerId, unsigned ms) override;
    void killTimer(Dialog& dialog, int timerId) override;
    void runModal(Dialog& dialog) override;
    void setMainWindowTitle(const std::string& title) override { m_title = title; }
    void pumpEvents() override;
    // In real time the sleep also ends when the next timer falls due.
    platform::WaitResult waitForEvents(int fd, std::uint64_t untilUs) override;
    void post(std::function<void()> task) override;
    // Watched descriptors that have input are served by pumpEvents.
    int watchDescriptor(int fd, std::function<void()> onReadable) override;
    void unwatchDescriptor(int token) override;
    void dialogDestroyed(Dialog& dialog) override;

private:
    struct Timer {
        Dialog* dialog;
        int id;
        std::uint64_t due;
        std::uint64_t seq;
    };
    // Fires the earliest timer if it is due by `limit`, first letting time
    // pass up to it. False when there is none by then.
    bool fireNext(std::uint64_t limit);
    void passTo(std::uint64_t time);

    Policy m_policy = Policy::DefaultButton;
    std::deque<int> m_answers;
    MessageBoxHandler m_boxHandler;
    std::vector<MessageBoxRecord> m_boxes;
    std::deque<std::string> m_fileNames;
    FileDialogHandler m_fileHandler;
    std::vector<FileDialogRecord> m_files;
    std::deque<ModalScript> m_modalScripts;
    ModalScript m_modalHandler;
    std::vector<ModalRecord> m_modals;
    std::vector<Timer> m_timers;
    std::uint64_t m_seq = 0;
    std::deque<std::function<void()>> m_posted;
    std::map<int, std::pair<int, std::function<void()>>> m_watches;  // token -> fd, call
    int m_lastWatch = 0;
    bool m_realTime = false;
    std::uint64_t m_virtualNow = 0;
    std::uint64_t m_realStart = 0;
    std::string m_title;
    int m_waitDepth = 0;
    int m_waitUses = 0;
};

}  // namespace ui
