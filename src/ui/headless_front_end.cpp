/*
 * Implements the screenless front end: message boxes and file dialogs are answered from queues,
 * handlers or a policy, and each one is recorded. Timers, posted calls and watched descriptors run
 * only when advance, runTimers, pumpEvents or runModal are called. Timers sit in one unsorted
 * vector, and fireNext picks the earliest due one, breaking ties by the order they were set in.
 * Time is either a virtual counter that passTo jumps forward or the platform clock, which passTo
 * sleeps on instead. Every loop that fires timers drains the posted calls after each firing, so
 * work a timer posts runs before the next timer.
 */
#include "ui/headless_front_end.h"

#include <poll.h>

#include <algorithm>
#include <limits>

#include "platform/clock.h"
#include "ui/dialog.h"

namespace ui {
namespace {
// A modal run whose timers keep re-arming forever is closed after this many.
constexpr int kMaxModalFirings = 100000;
}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd() : m_realStart(platform::nowMs()) {}

HeadlessFrontEnd::~HeadlessFrontEnd() = default;

void HeadlessFrontEnd::queueAnswer(int answer) { m_answers.push_back(answer); }

void HeadlessFrontEnd::queueFileName(std::string path) { m_fileNames.push_back(std::move(path)); }

void HeadlessFrontEnd::queueModalScript(ModalScript script) { m_modalScripts.push_back(std::move(script)); }

void HeadlessFrontEnd::clearRecords() {
    m_boxes.clear();
    m_files.clear();
    m_modals.clear();
}

int HeadlessFrontEnd::messageBox(const MessageBoxRequest& request) {
    // The handler runs for every box, even one-button boxes and boxes answered from the queue, so
    // it can print them; its answer is used only further down.
    std::optional<int> fromHandler;
    if (m_boxHandler) fromHandler = m_boxHandler(request);
    int answer;
    if (!request.IsQuestion()) {
        answer = IDOK;
    } else if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    } else if (fromHandler && request.Allows(*fromHandler)) {
        answer = *fromHandler;
    } else {
        switch (m_policy) {
            case Policy::Affirmative: answer = request.Affirmative(); break;
            case Policy::Negative: answer = request.Negative(); break;
            default: answer = request.defaultAnswer; break;
        }
    }
    m_boxes.push_back(MessageBoxRecord{request, answer});
    m_boxes.back().request.owner = nullptr;  // records outlive dialogs
    return answer;
}

std::string HeadlessFrontEnd::fileDialog(const FileDialogRequest& request) {
    std::string answer;
    if (!m_fileNames.empty()) {
        answer = std::move(m_fileNames.front());
        m_fileNames.pop_front();
    } else if (m_fileHandler) {
        answer = m_fileHandler(request).value_or(std::string());
    }
    answer = FileFilter::WithDefaultExtension(answer, request.defaultExtension);
    m_files.push_back(FileDialogRecord{request, answer});
    m_files.back().request.owner = nullptr;
    return answer;
}

void HeadlessFrontEnd::beginWaitCursor() {
    ++m_waitDepth;
    ++m_waitUses;
}

void HeadlessFrontEnd::endWaitCursor() {
    // Unbalanced ends keep the depth at zero rather than letting it go negative.
    if (m_waitDepth > 0) --m_waitDepth;
}

void HeadlessFrontEnd::setTimer(Dialog& dialog, int timerId, unsigned ms) {
    // Re-arming the same dialog and id replaces the old timer, so each pair has at most one
    // pending; seq orders timers due at the same time by when they were set.
    std::erase_if(m_timers, [&](const Timer& t) { return t.dialog == &dialog && t.id == timerId; });
    m_timers.push_back(Timer{&dialog, timerId, now() + ms, m_seq++});
}

void HeadlessFrontEnd::killTimer(Dialog& dialog, int timerId) {
    std::erase_if(m_timers, [&](const Timer& t) { return t.dialog == &dialog && t.id == timerId; });
}

void HeadlessFrontEnd::dialogDestroyed(Dialog& dialog) {
    // Dropping every timer of the dialog keeps fireNext from calling into a destroyed dialog.
    std::erase_if(m_timers, [&](const Timer& t) { return t.dialog == &dialog; });
}

bool HeadlessFrontEnd::hasTimer(const Dialog& dialog, int timerId) const {
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](const Timer& t) { return t.dialog == &dialog && t.id == timerId; });
}

void HeadlessFrontEnd::setRealTime(bool realTime) {
    if (realTime == m_realTime) return;
    // Example: switching on at virtual time 500 sets m_realStart to the clock minus 500, so now()
    // still reads 500.
    std::uint64_t current = now();
    m_realTime = realTime;
    // Keep now() continuous across the switch.
    if (m_realTime)
        m_realStart = platform::nowMs() - current;
    else
        m_virtualNow = current;
}

std::uint64_t HeadlessFrontEnd::now() const {
    return m_realTime ? platform::nowMs() - m_realStart : m_virtualNow;
}

void HeadlessFrontEnd::passTo(std::uint64_t time) {
    std::uint64_t current = now();
    // Time never goes backward: an earlier target is ignored. In real time the sleep is capped at
    // the largest 32-bit millisecond count.
    if (time <= current) return;
    if (m_realTime)
        platform::sleepMs(static_cast<std::uint32_t>(std::min<std::uint64_t>(time - current, 0xFFFFFFFFu)));
    else
        m_virtualNow = time;
}

bool HeadlessFrontEnd::fireNext(std::uint64_t limit) {
    if (m_timers.empty()) return false;
    auto it = std::min_element(m_timers.begin(), m_timers.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    if (it->due > limit) return false;
    // Copied and erased before firing, because FireTimer may set or kill timers and so change
    // m_timers; a timer fires once unless its dialog sets it again.
    Timer t = *it;
    m_timers.erase(it);
    passTo(t.due);
    t.dialog->FireTimer(t.id);
    return true;
}

void HeadlessFrontEnd::advance(std::uint64_t ms) {
    // The target is fixed first, so timers re-armed while firing still fire if due by it; e.g.
    // advance(250) from 0 with a 100 ms timer re-set on each firing fires at 100 and 200, then
    // leaves now() at 250.
    std::uint64_t target = now() + ms;
    while (fireNext(target)) runPosted();
    passTo(target);
}

int HeadlessFrontEnd::runTimers(int maxFirings) {
    int fired = 0;
    // With no time limit every pending timer fires; maxFirings bounds timers that keep re-arming.
    while (fired < maxFirings && fireNext(std::numeric_limits<std::uint64_t>::max())) {
        ++fired;
        runPosted();
    }
    return fired;
}

int HeadlessFrontEnd::runPosted() {
    int ran = 0;
    while (!m_posted.empty()) {
        auto task = std::move(m_posted.front());
        m_posted.pop_front();
        // Calls posted by a task join the same queue and run in this call; an empty function is
        // skipped but still counted.
        if (task) task();
        ++ran;
    }
    return ran;
}

void HeadlessFrontEnd::post(std::function<void()> task) { m_posted.push_back(std::move(task)); }

int HeadlessFrontEnd::watchDescriptor(int fd, std::function<void()> onReadable) {
    m_watches[++m_lastWatch] = {fd, std::move(onReadable)};
    return m_lastWatch;
}

void HeadlessFrontEnd::unwatchDescriptor(int token) { m_watches.erase(token); }

void HeadlessFrontEnd::pumpEvents() {
    // Without an event loop of its own: what has input now is served now.
    std::vector<int> ready;
    for (const auto& [token, watch] : m_watches) {
        // A zero timeout makes each poll a check that never blocks.
        pollfd pfd{watch.first, POLLIN, 0};
        if (::poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN)) ready.push_back(token);
    }
    // Ready tokens are gathered first and looked up again before each call, because a call may
    // watch or unwatch descriptors and change the map; one unwatched meanwhile is skipped.
    for (int token : ready)
        if (auto it = m_watches.find(token); it != m_watches.end()) {
            auto call = it->second.second;  // the call may unwatch itself
            call();
        }
    runPosted();
    // Only timers due by the current time fire; in virtual time the clock does not move here.
    std::uint64_t current = now();
    while (fireNext(current)) runPosted();
}

platform::WaitResult HeadlessFrontEnd::waitForEvents(int fd, std::uint64_t untilUs) {
    const std::uint64_t wakes = platform::wakeCount();
    pumpEvents();
    // A wake during the pump ends the wait at once without polling.
    if (platform::wakeCount() != wakes) return platform::WaitResult::TimedOut;
    if (m_realTime && !m_timers.empty()) {
        const auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                           [](const Timer& a, const Timer& b) { return a.due < b.due; });
        // m_realStart plus the due time puts the timer on the platform's millisecond clock, and
        // times 1000 matches the microsecond deadline, so the poll returns when that timer falls
        // due.
        untilUs = std::min(untilUs, (m_realStart + next->due) * 1000);
    }
    const platform::WaitResult result = platform::pollUntil(fd, untilUs);
    // After a timeout a second pump serves the timers that came due while sleeping.
    if (result == platform::WaitResult::TimedOut) pumpEvents();
    return result;
}

void HeadlessFrontEnd::runModal(Dialog& dialog) {
    // An index, not a reference: a script or timer may run nested modals that grow m_modals.
    std::size_t record = m_modals.size();
    m_modals.push_back(ModalRecord{dialog.GetTemplateId(), dialog.GetWindowText(), 0, false});
    ModalScript script;
    if (!m_modalScripts.empty()) {
        script = std::move(m_modalScripts.front());
        m_modalScripts.pop_front();
    } else {
        script = m_modalHandler;
    }
    if (script) script(dialog);
    int firings = 0;
    while (!dialog.IsEnded()) {
        // Posted calls go first, and the loop rechecks IsEnded after them before any timer may
        // fire.
        if (runPosted() > 0) continue;
        if (firings < kMaxModalFirings && fireNext(std::numeric_limits<std::uint64_t>::max())) {
            ++firings;
            continue;
        }
        // Nothing is left to run: the dialog is ended as its close box would end it; Close may end
        // it already, else it is cancelled.
        m_modals[record].closedForLackOfInput = true;
        dialog.Close();
        if (!dialog.IsEnded()) dialog.EndDialog(IDCANCEL);
    }
    m_modals[record].result = dialog.GetResult();
}

}  // namespace ui
