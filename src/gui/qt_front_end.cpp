/*
 * Connects the toolkit-neutral dialog layer to Qt Widgets. dialogCreated builds a DialogView for
 * each ui::Dialog and places it in one of four ways: as a tab page, over a hosting control, inside
 * a MainWindowView, or in a DialogWindow of its own. It records each one in m_dialogs, which the
 * window lookups, modal loops, timers and dialogDestroyed all rely on. An application-wide event
 * filter and the focusChanged signal pass key presses and focus moves to the dialog that owns the
 * widget, found by walking up the parent widgets. The layer's requests become message boxes, file
 * dialogs, override cursors, per-dialog single-shot timers, nested event loops and socket
 * notifiers.
 */
#include "gui/qt_front_end.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <algorithm>
#include <optional>

#include "app/main_window.h"
#include "gui/context_menu.h"
#include "gui/dialog_view.h"
#include "gui/dialog_window.h"
#include "gui/main_window_view.h"
#include "gui/tab_view.h"
#include "gui/text_conversion.h"
#include "platform/clock.h"
#include "ui/dialog.h"
#include "ui/requests.h"

namespace gui {
namespace {

// The dialog a widget belongs to (the innermost) and the control id of the
// widget or its nearest tagged ancestor inside that dialog (0: none).
std::pair<DialogView*, int> locate(QWidget* w) {
    // The first tagged widget met on the way up supplies the id, so a tag on the widget itself
    // wins over tags on its ancestors; the walk stops at the first DialogView.
    int id = 0;
    bool haveId = false;
    for (; w; w = w->parentWidget()) {
        if (auto* view = dynamic_cast<DialogView*>(w)) return {view, haveId ? id : 0};
        if (!haveId) {
            QVariant v = w->property(DialogView::kControlProperty);
            if (v.isValid()) {
                id = v.toInt();
                haveId = true;
            }
        }
    }
    // Without a DialogView among the ancestors, the widget belongs to no dialog and any id that
    // was seen is dropped.
    return {nullptr, 0};
}

ui::Key keyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Tab:
        // Backtab is Qt's Shift+Tab; it maps to Tab here, and modsOf adds Shift for it.
        case Qt::Key_Backtab: return ui::Key::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return ui::Key::Enter;
        case Qt::Key_Escape: return ui::Key::Escape;
        case Qt::Key_Backspace: return ui::Key::Backspace;
        case Qt::Key_Delete: return ui::Key::Delete;
        case Qt::Key_Up: return ui::Key::Up;
        case Qt::Key_Down: return ui::Key::Down;
        case Qt::Key_Left: return ui::Key::Left;
        case Qt::Key_Right: return ui::Key::Right;
        case Qt::Key_PageUp: return ui::Key::PageUp;
        case Qt::Key_PageDown: return ui::Key::PageDown;
        case Qt::Key_Home: return ui::Key::Home;
        case Qt::Key_End: return ui::Key::End;
        case Qt::Key_F1: return ui::Key::F1;
        default: return ui::Key::Other;
    }
}

unsigned modsOf(int qtKey, Qt::KeyboardModifiers m) {
    unsigned mods = ui::Mod::None;
    // Backtab always counts as shifted, so the dialog sees Shift+Tab whatever modifiers Qt reports
    // with it.
    if (m & Qt::ShiftModifier || qtKey == Qt::Key_Backtab) mods |= ui::Mod::Shift;
    if (m & Qt::ControlModifier) mods |= ui::Mod::Ctrl;
    if (m & Qt::AltModifier) mods |= ui::Mod::Alt;
    return mods;
}

QMessageBox::StandardButton buttonOf(int answer) {
    switch (answer) {
        case ui::IDOK: return QMessageBox::Ok;
        case ui::IDCANCEL: return QMessageBox::Cancel;
        case ui::IDABORT: return QMessageBox::Abort;
        case ui::IDRETRY: return QMessageBox::Retry;
        case ui::IDIGNORE: return QMessageBox::Ignore;
        case ui::IDYES: return QMessageBox::Yes;
        case ui::IDNO: return QMessageBox::No;
        // Answer ids without a Qt button map to NoButton.
        default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconOf(ui::MessageIcon icon) {
    switch (icon) {
        case ui::MessageIcon::Error: return QMessageBox::Critical;
        case ui::MessageIcon::Question: return QMessageBox::Question;
        case ui::MessageIcon::Warning: return QMessageBox::Warning;
        case ui::MessageIcon::Information: return QMessageBox::Information;
        case ui::MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// The filter receives the events of every object in the application; eventFilter narrows key
// presses down to the focus widget.
QtFrontEnd::QtFrontEnd() {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
}

QtFrontEnd::~QtFrontEnd() {
    // The application may already be gone, and then there is no filter left to remove.
    if (qApp) qApp->removeEventFilter(this);
    // Timers still pending are deleted directly, and wait cursors still counted are ended so the
    // override cursor is restored.
    for (auto& [key, timer] : m_timers) delete timer;
    while (m_waitDepth > 0) endWaitCursor();
}

DialogView* QtFrontEnd::viewOf(const ui::Dialog& dialog) const {
    auto it = m_dialogs.find(&dialog);
    return it == m_dialogs.end() ? nullptr : it->second.view.data();
}

QWidget* QtFrontEnd::windowOf(const ui::Dialog& dialog) const {
    // A page's view may not sit in its tab yet (the main window adds the
    // tab after creating the page), so its window is found by the model.
    for (const ui::Dialog* d = &dialog; d; d = d->GetParent()) {
        // Walks up the model's parents while each one is registered and returns the first frame
        // found; an unregistered ancestor ends the walk, and the view's own top-level window is
        // used.
        auto it = m_dialogs.find(d);
        if (it == m_dialogs.end()) break;
        if (it->second.frame) return it->second.frame;
    }
    DialogView* view = viewOf(dialog);
    return view ? view->window() : nullptr;
}

QWidget* QtFrontEnd::ownerWindow(const ui::Dialog* owner) const {
    if (owner)
        if (QWidget* w = windowOf(*owner)) return w;
    // With no owner, or no window found for it, the active window becomes the parent, and that may
    // be null.
    return QApplication::activeWindow();
}

// --- Dialog windows ------------------------------------------------------------

void QtFrontEnd::dialogCreated(ui::Dialog& dialog) {
    // The frame stays null for tab pages and for views placed over a host, so dialogDestroyed
    // deletes only the view for them.
    Entry entry;
    ui::Dialog* parent = dialog.GetParent();
    DialogView* parentView = parent ? viewOf(*parent) : nullptr;
    ui::Control* host = dialog.GetHost();
    TabView* tabHost = nullptr;
    // Only a host whose control view is a TabView makes the dialog a tab; any other host leaves
    // tabHost null.
    if (host && parentView)
        if (ControlView* hv = parentView->viewOf(host->GetDlgCtrlID())) tabHost = dynamic_cast<TabView*>(hv);

    auto* view = new DialogView(dialog);
    new ContextMenu(*view);
    entry.view = view;
    if (tabHost) {
        // Visibility is copied from the model before adding, so a hidden page is added hidden.
        view->setVisible(dialog.IsWindowVisible());
        tabHost->addPage(view);
        parentView->refreshSize();
    } else if (host && parentView) {
        // Hosted by another kind of control: placed over it.
        view->setParent(parentView);
        view->setVisible(dialog.IsWindowVisible());
    } else if (auto* main = dynamic_cast<app::MainWindow*>(&dialog)) {
        entry.frame = new MainWindowView(*main, view);
        // A title given to setMainWindowTitle before the main window existed is applied now,
        // unless the dialog has window text of its own.
        if (!m_title.empty() && dialog.GetWindowText().empty()) entry.frame->setWindowTitle(toQt(m_title));
    } else {
        // A child page or a modal dialog: a window of its own, owned by the
        // window its parent shows in, never a widget inside the parent's
        // view (that one is disabled while a child page is up).
        QWidget* owner = parent ? windowOf(*parent) : nullptr;
        entry.frame = new DialogWindow(dialog, view, owner ? owner : QApplication::activeWindow());
    }
    // Registered last: viewOf and windowOf find the dialog only from here on.
    m_dialogs[&dialog] = entry;
}

void QtFrontEnd::dialogDestroyed(ui::Dialog& dialog) {
    // The dialog's timers go first, so none can fire for a dialog that is being destroyed.
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->first.first == &dialog) {
            delete it->second;
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
    auto it = m_dialogs.find(&dialog);
    if (it == m_dialogs.end()) return;
    // The entry is copied and erased before any widget is deleted, so code run during the teardown
    // no longer finds the dialog.
    Entry entry = it->second;
    m_dialogs.erase(it);
    // While this is set, focusChanged ignores the focus moves that the deletions cause, so no
    // SetFocus reaches a dialog in teardown.
    m_tearingDown = true;
    QWidget* focus = QApplication::focusWidget();
    QWidget* outer = entry.frame ? entry.frame.data() : entry.view.data();
    if (focus && outer && (outer == focus || outer->isAncestorOf(focus))) focus->clearFocus();
    // A tab page is removed from its TabView before it is deleted, and the TabView is found the
    // same way dialogCreated found it.
    if (entry.view && dialog.GetParent())
        if (DialogView* parentView = viewOf(*dialog.GetParent()))
            if (dialog.GetHost())
                if (auto* tabHost = dynamic_cast<TabView*>(parentView->viewOf(dialog.GetHost()->GetDlgCtrlID())))
                    tabHost->removePage(entry.view);
    if (entry.frame) entry.frame->hide();
    // Each QPointer reads null once its widget is gone, so deleting the view and then the frame
    // never deletes the same widget twice.
    delete entry.view.data();
    delete entry.frame.data();
    m_tearingDown = false;
}

void QtFrontEnd::runModal(ui::Dialog& dialog) {
    auto it = m_dialogs.find(&dialog);
    // A dialog that has already ended would get no endModal to quit the loop, so the call returns
    // at once.
    if (it == m_dialogs.end() || dialog.IsEnded()) return;
    QEventLoop loop;
    it->second.loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    // The dialog may be destroyed while the loop runs, so the entry is looked up again instead of
    // reusing the earlier iterator.
    if (auto again = m_dialogs.find(&dialog); again != m_dialogs.end()) again->second.loop = nullptr;
}

void QtFrontEnd::endModal(ui::Dialog& dialog) {
    auto it = m_dialogs.find(&dialog);
    // This does nothing unless runModal is running a loop for this dialog.
    if (it != m_dialogs.end() && it->second.loop) it->second.loop->quit();
}

void QtFrontEnd::setMainWindowTitle(const std::string& title) {
    // Kept so that a main window created later gets the title in dialogCreated.
    m_title = title;
    if (app::MainWindow* main = app::MainWindow::Get())
        if (QWidget* w = windowOf(*main)) w->setWindowTitle(toQt(title));
}

// --- Input -------------------------------------------------------------------

void QtFrontEnd::focusChanged(QWidget* old, QWidget* now) {
    // Focus moves caused by dialogDestroyed deleting widgets are ignored.
    if (m_tearingDown) return;
    auto [oldView, oldId] = locate(old);
    auto [newView, newId] = locate(now);
    DialogView::s_focusFromQt = true;
    // Leaving a dialog takes the focus off its controls (their kill-focus work runs).
    if (oldView && oldView != newView && oldView->dialog().GetFocus()) oldView->dialog().SetFocus(0);
    if (newView) {
        ui::Control* current = newView->dialog().GetFocus();
        // SetFocus is skipped when the model already has that control, for example when Qt is
        // following a move the model made; an id of 0 from an untagged widget is passed on as 0.
        if (!current || current->GetDlgCtrlID() != newId) newView->dialog().SetFocus(newId);
    }
    DialogView::s_focusFromQt = false;
}

bool QtFrontEnd::keyPressed(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers) {
    auto [view, id] = locate(target);
    if (!view) return false;
    const ui::Key key = keyOf(qtKey);
    // Keys with no ui::Key, and keys outside any dialog, go on to Qt unchanged.
    if (key == ui::Key::Other) return false;
    const unsigned mods = modsOf(qtKey, modifiers);
    ui::Dialog& dialog = view->dialog();
    switch (key) {
        case ui::Key::Tab:
            // Ctrl+Tab is always the dialogs' (the main window switches tabs);
            // a plain Tab walks Qt's focus chain unless a dialog takes it.
            if (mods & ui::Mod::Ctrl) {
                dialog.KeyDown(key, mods);
                return true;
            }
            return dialog.PreTranslateKey(key, mods);
        case ui::Key::Enter:
            // In a plain text edit, Enter is only offered through PreTranslateKey, and Qt handles
            // it if the dialog declines; everywhere else it goes straight to KeyDown.
            if (qobject_cast<QPlainTextEdit*>(target)) return dialog.PreTranslateKey(key, mods);
            return dialog.KeyDown(key, mods);
        // Escape always goes to KeyDown, and its return value decides whether Qt still sees the
        // key.
        case ui::Key::Escape: return dialog.KeyDown(key, mods);
        default: return dialog.PreTranslateKey(key, mods);
    }
}

bool QtFrontEnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Seen once, at the widget with the focus (Qt offers it to parents again).
        QWidget* focus = QApplication::focusWidget();
        // Without a focus widget, the active window receives the key instead.
        if (watched == focus || (!focus && watched == QApplication::activeWindow())) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Returning true consumes the key; otherwise Qt delivers it as usual.
            if (keyPressed(static_cast<QWidget*>(watched), key->key(), key->modifiers())) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- Requests --------------------------------------------------------------------

int QtFrontEnd::messageBox(const ui::MessageBoxRequest& request) {
    // An empty caption falls back to the application name.
    const QString caption = toQt(request.caption.empty() ? ui::ApplicationName() : request.caption);
    QMessageBox box(iconOf(request.icon), caption, toQtLines(request.text), QMessageBox::NoButton,
                    ownerWindow(request.owner));
    for (int answer : request.Answers()) box.addButton(buttonOf(answer));
    box.setDefaultButton(buttonOf(request.defaultAnswer));
    // With an answerer, the box is shown but not run. The answerer's result is used only if the
    // request allows it, and otherwise the default answer is returned.
    if (m_answerer) {
        box.show();
        const int answer = m_answerer(box, request);
        return request.Allows(answer) ? answer : request.defaultAnswer;
    }
    box.exec();
    // The pressed Qt button is mapped back by searching the request's answers; when nothing
    // matches, defaultAnswer is returned.
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (int answer : request.Answers())
        if (buttonOf(answer) == pressed) return answer;
    return request.defaultAnswer;
}

std::string QtFrontEnd::fileDialog(const ui::FileDialogRequest& request) {
    QString title = toQt(request.title);
    // With no title given, the dialog reads Open or Save As according to the request.
    if (title.isEmpty()) title = request.open ? QStringLiteral("Open") : QStringLiteral("Save As");
    QFileDialog dialog(ownerWindow(request.owner), title);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Only an open request that requires an existing file limits the choice to existing files.
    dialog.setFileMode(request.open && request.FileMustExist() ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters(request.filter));
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(toQt(request.defaultExtension));
    if (!request.open && !request.OverwritePrompt()) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.fileName.empty()) dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
    // A cancelled dialog, or one that returns no file, yields an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // encodeName gives the path in the local 8-bit file-name encoding, the reverse of the
    // decodeName used for the preset name.
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

void QtFrontEnd::beginWaitCursor() {
    // Calls nest. Example: begin, begin, end still shows the wait cursor, and only the second end
    // restores the normal one.
    if (m_waitDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtFrontEnd::endWaitCursor() {
    // Ends without a matching begin are ignored.
    if (m_waitDepth == 0) return;
    if (--m_waitDepth == 0) QApplication::restoreOverrideCursor();
}

void QtFrontEnd::setTimer(ui::Dialog& dialog, int timerId, unsigned ms) {
    // Setting a timer replaces any running timer with the same dialog and id.
    killTimer(dialog, timerId);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    const std::pair<const ui::Dialog*, int> key{&dialog, timerId};
    // The handler erases its entry before FireTimer runs, so FireTimer can set the same timer
    // again. A timer killed in the meantime finds no entry and does nothing.
    connect(timer, &QTimer::timeout, this, [this, key, d = &dialog] {
        auto it = m_timers.find(key);
        if (it == m_timers.end()) return;
        // deleteLater is used because the timer is still emitting its signal.
        it->second->deleteLater();
        m_timers.erase(it);
        d->FireTimer(key.second);
    });
    m_timers[key] = timer;
    // Clamped to the int range that QTimer takes: an ms of 0xFFFFFFFF becomes 0x7FFFFFFF, about
    // 24.8 days.
    timer->start(static_cast<int>(qMin<unsigned>(ms, 0x7FFFFFFF)));
}

void QtFrontEnd::killTimer(ui::Dialog& dialog, int timerId) {
    auto it = m_timers.find({&dialog, timerId});
    if (it == m_timers.end()) return;
    // Stopped first, so it cannot fire before the deferred delete runs.
    it->second->stop();
    it->second->deleteLater();
    m_timers.erase(it);
}

void QtFrontEnd::pumpEvents() {
    // This does nothing while no application object exists.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

platform::WaitResult QtFrontEnd::waitForEvents(int fd, std::uint64_t untilUs) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Without an application or a dispatcher, the wait falls back to a plain poll.
    if (!QCoreApplication::instance() || !dispatcher) return platform::pollUntil(fd, untilUs);
    // The dispatcher itself rather than a nested QEventLoop: starting and
    // quitting a loop would cost the window two more rounds of its event
    // sources for every wait.
    bool done = false;
    bool notified = false;
    // The notifier is optional, so a negative fd creates none and only the timer or wakeWaits ends
    // the wait.
    std::optional<QSocketNotifier> notifier;
    if (fd >= 0) {
        notifier.emplace(static_cast<qintptr>(fd), QSocketNotifier::Read);
        connect(&*notifier, &QSocketNotifier::activated, this, [&] {
            // Disabled so that the still-readable descriptor does not fire again before the wait
            // returns.
            notified = done = true;
            notifier->setEnabled(false);
        });
    }
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [&] { done = true; });
    // Whole milliseconds, rounded up: a timer of 0 would come back at once
    // and the caller would spin until its time.
    const std::uint64_t now = platform::nowUs();
    // Example: 2500 µs left gives (2500 + 999) / 1000 = 3 ms; a deadline already passed gives 0.
    const std::uint64_t ms = untilUs > now ? (untilUs - now + 999) / 1000 : 0;
    timer.start(static_cast<int>(std::min<std::uint64_t>(ms, 0x7FFFFFFF)));
    // Pushing &done lets wakeWaits end this wait; a handler run by the loop can start a nested
    // wait, which sits last.
    m_waitsDone.push_back(&done);
    while (!done) dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
    m_waitsDone.pop_back();
    // A wait ended by wakeWaits also comes back as TimedOut, because only the notifier sets
    // notified.
    if (!notified) return platform::WaitResult::TimedOut;
    // A hung-up line also reads as readable; tell the two apart.
    const platform::WaitResult state = platform::pollUntil(fd, 0);
    // A zero-time poll that finds nothing is still reported as Readable, since the notifier fired;
    // any other poll result, such as a hang-up, is passed on.
    return state == platform::WaitResult::TimedOut ? platform::WaitResult::Readable : state;
}

void QtFrontEnd::wakeWaits() {
    // Called from a handler the waits' dispatcher runs: each wait sees its
    // flag as soon as that handler returns.
    for (bool* done : m_waitsDone) *done = true;
}

void QtFrontEnd::post(std::function<void()> task) {
    // Queued, so the task runs on a later pass of the event loop and never inside post; an empty
    // function is skipped.
    QMetaObject::invokeMethod(this, [task = std::move(task)] { if (task) task(); }, Qt::QueuedConnection);
}

int QtFrontEnd::watchDescriptor(int fd, std::function<void()> onReadable) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [call = std::move(onReadable)] { call(); });
    // Tokens count up from 1 and are never reused, so 0 never names a watch.
    m_watches[++m_lastWatch] = notifier;
    return m_lastWatch;
}

void QtFrontEnd::unwatchDescriptor(int token) {
    auto it = m_watches.find(token);
    if (it == m_watches.end()) return;
    // Disabled before the deferred delete, so no activation can reach the callback in between.
    it->second->setEnabled(false);
    it->second->deleteLater();
    m_watches.erase(it);
}

}  // namespace gui
