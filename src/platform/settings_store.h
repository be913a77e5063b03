#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/settings_tree.h"
#include "platform/stored_value.h"

namespace platform {

// The per-user registry: a text file in the registry-export form (see
// SettingsTree) at $XDG_CONFIG_HOME/Quorvane/VokaraPro.reg, ~/.config/... when
// XDG_CONFIG_HOME is unset. Key paths given here are below the current user's
// root (HKEY_CURRENT_USER), e.g. "Software\Quorvane\VokaraPro".
//
// Reads take the file as it is (a missing file is an empty store; writes
// replace it atomically, so a reader never sees half a file). Every change
// re-reads the file under an exclusive lock on VokaraPro.reg.lock beside it,
// applies the change and writes the file back, so running instances never
// lose each other's writes. Lines that cannot be read are skipped; before a
// write would drop them, the file as it was is kept as VokaraPro.reg.bak.
//
// Failures raise std::system_error (std::filesystem::filesystem_error for
// directories that cannot be created).
class SettingsStore {
public:
    static constexpr std::string_view kUserRoot = "HKEY_CURRENT_USER";

    // Where the store of the current user lives, from the environment now.
    static std::filesystem::path defaultPath();

    explicit SettingsStore(std::filesystem::path file = defaultPath());

    const std::filesystem::path& path() const { return file_; }
    std::filesystem::path lockPath() const;
    std::filesystem::path backupPath() const;

    // The whole store as it is now; a missing file is an empty store.
    SettingsTree load() const;

    bool keyExists(std::string_view keyPath) const;
    std::optional<StoredValue> read(std::string_view keyPath, std::string_view name) const;

    // Stores one value (creating the key, the file and its directories).
    void write(std::string_view keyPath, std::string_view name, StoredValue value);

    // The read-modify-write under the lock, for changes that depend on what is
    // stored. change receives the current content with full key names
    // (fullKey) and returns whether it changed anything; the file is written
    // only then.
    void update(const std::function<bool(SettingsTree&)>& change);

    static std::string fullKey(std::string_view keyPath);

private:
    std::filesystem::path file_;
};

}  // namespace platform
