/*
 * Sets up one non-blocking inotify descriptor with two watches: the device directory, for entries
 * created, deleted or moved, and the settings store's folder. takeChanges drains every pending
 * event and filters it by watch and name. If inotify_init1 fails, fd stays -1 and no watch is
 * added.
 */
#include "platform/device_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/settings_store.h"

namespace platform {

std::filesystem::path DeviceWatch::devDirectory() {
    const char* dir = std::getenv("VOKARA_DEV_DIR");
    // An unset and an empty variable both mean /dev.
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("/dev");
}

DeviceWatch::DeviceWatch() {
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) return;
    m_devWatch = ::inotify_add_watch(m_fd, devDirectory().c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
    // The store is replaced by a rename; its folder is what can be watched.
    const std::filesystem::path store = SettingsStore::defaultPath();
    m_storeName = store.filename().string();
    std::error_code ec;
    // The folder must exist before it can be watched; an error here is ignored, and a failed watch
    // leaves m_storeWatch at -1.
    std::filesystem::create_directories(store.parent_path(), ec);
    // Close-after-write and moved-in cover both in-place writes and replacement by rename;
    // deletion covers the store going away.
    m_storeWatch = ::inotify_add_watch(m_fd, store.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE);
}

DeviceWatch::~DeviceWatch() {
    if (m_fd >= 0) ::close(m_fd);
}

bool DeviceWatch::takeChanges() {
    if (m_fd < 0) return false;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        // Once the queue is empty, the non-blocking read returns -1 with EAGAIN; any other error
        // also ends the drain.
        if (got <= 0) break;  // EAGAIN: all taken
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The name field is NUL-padded to len bytes, so the view stops at the first NUL.
            const std::string_view name = event->len ? std::string_view(event->name) : std::string_view();
            // An overflowed queue lost events, so a change is assumed.
            if (event->mask & IN_Q_OVERFLOW) changed = true;
            // Only names beginning "tty", e.g. ttyUSB0 or ttyACM1, count.
            if (event->wd == m_devWatch && name.rfind("tty", 0) == 0) changed = true;
            if (event->wd == m_storeWatch && name == m_storeName) changed = true;
            // Events vary in length: the fixed header plus len name bytes.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return changed;
}

}  // namespace platform
