#pragma once
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/front_end.h"

class QEventLoop;

namespace gui {

class DialogView;

// The dialog layer's front end on Qt Widgets. It builds a DialogView for
// every dialog that is created (a tab of its host, the main window, or a
// QDialog), takes the user's keys and focus to the dialogs, and answers
// the layer's requests with Qt's message boxes, file dialogs, cursors,
// timers and event loops.
class QtFrontEnd : public QObject, public ui::FrontEnd {
public:
    QtFrontEnd();
    ~QtFrontEnd() override;

    // Instead of running a message box: `answer` gets it (shown, not
    // modal) and returns the answer (screenshots). Empty: boxes run modally.
    using MessageBoxAnswerer = std::function<int(QMessageBox& box, const ui::MessageBoxRequest& request)>;
    void setMessageBoxAnswerer(MessageBoxAnswerer answer) { m_answerer = std::move(answer); }

    // The view of a created dialog, null when it has none.
    DialogView* viewOf(const ui::Dialog& dialog) const;
    // The top-level window showing `dialog`: its own window, else that of
    // its nearest ancestor that has one (for a page: its main window).
    QWidget* windowOf(const ui::Dialog& dialog) const;

    // ui::FrontEnd
    int messageBox(const ui::MessageBoxRequest& request) override;
    std::string fileDialog(const ui::FileDialogRequest& request) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void setTimer(ui::Dialog& dialog, int timerId, unsigned ms) override;
    void killTimer(ui::Dialog& dialog, int timerId) override;
    void runModal(ui::Dialog& dialog) override;
    void endModal(ui::Dialog& dialog) override;
    void setMainWindowTitle(const std::string& title) override;
    void pumpEvents() override;
    // Runs the window's events until a socket notifier on fd or a timer for
    // untilUs ends it: the window stays live and nothing wakes on a schedule.
    platform::WaitResult waitForEvents(int fd, std::uint64_t untilUs) override;
    void wakeWaits() override;
    void post(std::function<void()> task) override;
    int watchDescriptor(int fd, std::function<void()> onReadable) override;
    void unwatchDescriptor(int token) override;
    void dialogCreated(ui::Dialog& dialog) override;
    void dialogDestroyed(ui::Dialog& dialog) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<DialogView> view;
        QPointer<QWidget> frame;  // owned top-level window, if any
        QEventLoop* loop = nullptr;
    };
    void focusChanged(QWidget* old, QWidget* now);
    bool keyPressed(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers);
    QWidget* ownerWindow(const ui::Dialog* owner) const;

    std::map<const ui::Dialog*, Entry> m_dialogs;
    std::map<std::pair<const ui::Dialog*, int>, QTimer*> m_timers;
    std::map<int, QSocketNotifier*> m_watches;
    MessageBoxAnswerer m_answerer;
    int m_lastWatch = 0;
    std::string m_title;
    int m_waitDepth = 0;
    std::vector<bool*> m_waitsDone;  // device waits in progress, innermost last
    bool m_tearingDown = false;
};

}  // namespace gui
