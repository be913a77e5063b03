#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/event_wait.h"
#include "ui/file_dialog_request.h"
#include "ui/message_box_request.h"

namespace ui {

class Dialog;

// What the dialog layer asks of whoever shows it: the Qt front end, the CLI's
// headless one, or a test's. One is installed process-wide; without one a
// built-in HeadlessFrontEnd answers (default buttons, cancelled file dialogs,
// virtual-time timers).
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The answer: one of request.Answers() (IDOK, IDYES, ...).
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // The chosen path, or empty when cancelled.
    virtual std::string fileDialog(const FileDialogRequest& request) = 0;
    // Nested: the cursor is back to normal when every begin has its end.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
    // One-shot: after `ms` call dialog.FireTimer(timerId) once. Setting a timer
    // id again restarts it. Dialogs kill their timers when they are destroyed.
    virtual void setTimer(Dialog& dialog, int timerId, unsigned ms) = 0;
    virtual void killTimer(Dialog& dialog, int timerId) = 0;
    // Runs `dialog` (created, initialised and shown by Dialog::DoModal) until
    // dialog.IsEnded(). endModal is called by EndDialog (a Qt front end leaves
    // its event loop there).
    virtual void runModal(Dialog& dialog) = 0;
    virtual void endModal(Dialog& /*dialog*/) {}
    virtual void setMainWindowTitle(const std::string& title) = 0;
    // Handles pending input, timers and posted calls.
    virtual void pumpEvents() = 0;
    // A device wait's sleep (platform::waitForEvents): until fd (-1: none) is
    // readable or the clock reaches untilUs, handling this front end's
    // events meanwhile. By default: pending events first, then poll().
    virtual platform::WaitResult waitForEvents(int fd, std::uint64_t untilUs);
    // platform::wakeWaits(): ends the sleeps in progress.
    virtual void wakeWaits() {}
    // Runs `task` later, from the event loop (PostMessage).
    virtual void post(std::function<void()> task) = 0;
    // Calls onReadable from the event loop whenever fd has input (a watch on
    // the machine's devices), until unwatched; the token is for that. 0: the
    // front end cannot watch (nothing is called then).
    virtual int watchDescriptor(int /*fd*/, std::function<void()> /*onReadable*/) { return 0; }
    virtual void unwatchDescriptor(int /*token*/) {}
    // A dialog's controls exist (before its OnInitDialog; a parent is always
    // created before its children) / are about to go: build the widgets and
    // observe the controls, or drop the widgets and unobserve (bound controls
    // outlive the window).
    virtual void dialogCreated(Dialog& /*dialog*/) {}
    virtual void dialogDestroyed(Dialog& /*dialog*/) {}

    // Installs `frontEnd` (not owned; null: the built-in headless one) and
    // points the platform's wait hook at the current one. Uninstall before
    // destroying it.
    static void install(FrontEnd* frontEnd);
    static FrontEnd& current();
};

}  // namespace ui
