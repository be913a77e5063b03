/*
 * Keeps per-user settings in one text file. Queries parse the whole file into a SettingsTree
 * without locking. update() creates the directory, holds a lock file beside the store, re-reads
 * and parses the file, lets the caller change the tree and writes it back atomically only when
 * something changed. write() and the queries wrap it, prefixing key paths with the user root
 * through fullKey(). Lines the parser dropped survive in a .bak copy of the old bytes.
 */
#include "platform/settings_store.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"

namespace platform {
namespace {

// The user's settings are nobody else's business.
constexpr mode_t kFileMode = 0600;

// HOME wins when set and non-empty; otherwise the password entry of the real user id is looked up
// with a 16 KiB scratch buffer, and no entry or no directory there ends in ENOENT.
std::filesystem::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::string buffer(16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    throw std::system_error(ENOENT, std::generic_category(), "no home directory for the settings store");
}

// The file's bytes; nullopt when it does not exist.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    // O_NONBLOCK: a FIFO put in the store's place must not hang the program.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // ENOTDIR, a path component that is a file, is treated like a missing store.
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    }
    struct stat info {};
    // Anything but a regular file, such as a directory, FIFO or device, is refused before reading.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        int error = S_ISREG(info.st_mode) ? errno : EINVAL;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "not a readable file: " + path.string());
    }
    std::string content;
    char buffer[8192];
    // Reads to end of file in 8 KiB chunks, retrying a read interrupted by a signal.
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            throw std::system_error(error, std::generic_category(), "cannot read " + path.string());
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

}  // namespace

// Example: XDG_CONFIG_HOME unset, empty or relative such as "cfg" all fall back to $HOME/.config.
std::filesystem::path SettingsStore::defaultPath() {
    std::filesystem::path base;
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else
        base = homeDirectory() / ".config";
    return base / "Quorvane" / "VokaraPro.reg";
}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SettingsStore::lockPath() const {
    // Works on a copy because concat changes the path in place; a store file x.reg gives
    // x.reg.lock.
    return std::filesystem::path(file_).concat(".lock");
}

std::filesystem::path SettingsStore::backupPath() const {
    return std::filesystem::path(file_).concat(".bak");
}

// Example: "Software\A" becomes kUserRoot followed by "\Software\A"; an empty path names the root
// itself.
std::string SettingsStore::fullKey(std::string_view keyPath) {
    std::string key(kUserRoot);
    if (!keyPath.empty()) key.append("\\").append(keyPath);
    return key;
}

// Takes no lock: the file read is whole because writes replace it atomically, though it may be
// outdated at once.
SettingsTree SettingsStore::load() const {
    auto content = readFile(file_);
    return content ? SettingsTree::parse(*content) : SettingsTree{};
}

bool SettingsStore::keyExists(std::string_view keyPath) const {
    return load().hasKey(fullKey(keyPath));
}

// Copies the value out because the tree is local and is gone on return.
std::optional<StoredValue> SettingsStore::read(std::string_view keyPath, std::string_view name) const {
    SettingsTree tree = load();
    const StoredValue* value = tree.find(fullKey(keyPath), name);
    if (!value) return std::nullopt;
    return *value;
}

void SettingsStore::write(std::string_view keyPath, std::string_view name, StoredValue value) {
    std::string key = fullKey(keyPath);
    // set reports whether the value differed, so storing an equal value leaves the file untouched.
    update([&](SettingsTree& tree) { return tree.set(key, name, std::move(value)); });
}

void SettingsStore::update(const std::function<bool(SettingsTree&)>& change) {
    // The parent must exist before the lock file beside the store can be created.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path());
    // The lock object stays in scope to the end, so the re-read, the change and the write all
    // happen under it.
    FileLock lock(lockPath());
    std::optional<std::string> content = readFile(file_);
    SettingsTree tree = content ? SettingsTree::parse(*content) : SettingsTree{};
    // An unchanged tree is neither written nor backed up.
    if (!change(tree)) return;
    // Dropped lines only arise from parsed text, so content is present here; the backup keeps the
    // original bytes that serialize would lose.
    if (tree.droppedLines() > 0) writeFileAtomically(backupPath(), *content, kFileMode);
    writeFileAtomically(file_, tree.serialize(), kFileMode);
}

}  // namespace platform
