#include "platform/port_map.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/serial_by_id.h"
#include "platform/settings_store.h"
#include "platform/virtual_port_registry.h"

// The map lives in the settings store under one key, two texts per number:
//
//   [HKEY_CURRENT_USER\Software\Quorvane\VokaraPro\Ports]
//   "COM3"="/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"
//   "COM3.Path"="/dev/ttyUSB0"
//
// "COMn" is the stable name the number belongs to, "COMn.Path" the device path
// it was last seen at. A number is taken while its "COMn" value exists.
namespace platform {
namespace {

constexpr std::string_view kPortsKey = "Software\\Quorvane\\VokaraPro\\Ports";

struct Entry {
    std::string stableName;
    std::string devicePath;
};
using Entries = std::map<unsigned, Entry>;

// Numbers handed out while the store could not be written: they hold for this
// run, so one number never stands for two devices.
std::mutex g_sessionMutex;
Entries g_sessionOnly;

std::string comName(unsigned n) { return "COM" + std::to_string(n); }

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// n of "COMn" followed by suffix, in any case as the store's value names are;
// 0 when text is not that.
unsigned parseComNumber(std::string_view text, std::string_view suffix = {}) {
    if (text.size() < 4 + suffix.size()) return 0;
    if (!equalNoCase(text.substr(0, 3), "com")) return 0;
    if (!equalNoCase(text.substr(text.size() - suffix.size()), suffix)) return 0;
    std::string_view digits = text.substr(3, text.size() - 3 - suffix.size());
    unsigned n = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '+') return 0;
    return n;
}

Entries entriesOf(const SettingsTree& tree) {
    Entries entries;
    std::map<unsigned, std::string> paths;
    for (const auto& [name, value] : tree.values(SettingsStore::fullKey(kPortsKey))) {
        auto text = value.asString();
        if (!text) continue;
        if (unsigned n = parseComNumber(name)) entries[n].stableName = *text;
        else if (unsigned m = parseComNumber(name, ".Path")) paths[m] = *text;
    }
    for (auto& [n, entry] : entries) {
        auto it = paths.find(n);
        entry.devicePath = it != paths.end() ? it->second : entry.stableName;
    }
    return entries;
}

Entries storedEntries() {
    try {
        return entriesOf(SettingsStore().load());
    } catch (const std::system_error&) {
        return {};
    }
}

// The number of stableName in entries, or the lowest free one (0 when new
// and none is free, which takes 4 billion ports).
unsigned pick(const Entries& entries, const std::string& stableName, bool& isNew) {
    isNew = false;
    for (const auto& [n, entry] : entries)
        if (entry.stableName == stableName) return n;
    isNew = true;
    unsigned n = 1;
    for (const auto& [used, entry] : entries) {
        if (used != n) break;
        ++n;
    }
    return n;
}

std::optional<Entry> entryOf(unsigned n) {
    Entries stored = storedEntries();
    if (auto it = stored.find(n); it != stored.end()) return it->second;
    std::lock_guard guard(g_sessionMutex);
    if (auto it = g_sessionOnly.find(n); it != g_sessionOnly.end()) return it->second;
    return std::nullopt;
}

bool isByIdName(const std::filesystem::path& stableName, const std::filesystem::path& byIdDir) {
    return stableName.parent_path().lexically_normal() == byIdDir.lexically_normal();
}

// Whether another stable link now leads to devicePath: a device plugged in
// since has taken over the path.
bool pathTakenByOtherLink(const std::filesystem::path& byIdDir, const std::string& ownLink,
                          const std::string& devicePath) {
    std::error_code ec;
    std::filesystem::path wanted = std::filesystem::weakly_canonical(devicePath, ec);
    if (ec) return false;
    for (std::filesystem::directory_iterator it(byIdDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path() == ownLink) continue;
        std::error_code linkEc;
        if (std::filesystem::canonical(it->path(), linkEc) == wanted && !linkEc) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> PortMap::devicePathOf(unsigned n) {
    if (n == 0) return std::nullopt;
    std::optional<Entry> entry = entryOf(n);
    if (!entry) return std::nullopt;
    // A virtual product's pseudo-terminal is only its own while it is served;
    // a stale path may be another program's terminal by now.
    if (VirtualPortRegistry::isVirtualKey(entry->stableName)) return VirtualPortRegistry::servedPath(n);

    std::filesystem::path byIdDir = serialByIdDirectory();
    if (!isByIdName(entry->stableName, byIdDir)) return entry->devicePath;
    // Re-plugging may move the device (ttyUSB0 -> ttyUSB1); its stable link follows it.
    std::error_code ec;
    std::filesystem::path now = std::filesystem::canonical(entry->stableName, ec);
    if (!ec) return now.string();
    // The device is unplugged. Its old path is only worth trying while no other
    // device holds it; otherwise we would talk to the wrong product.
    if (pathTakenByOtherLink(byIdDir, entry->stableName, entry->devicePath)) return std::nullopt;
    return entry->devicePath;
}

unsigned PortMap::numberFor(const std::string& stableName, const std::string& devicePath) {
    const std::string& key = stableName.empty() ? devicePath : stableName;
    if (key.empty()) return 0;
    const std::string& path = devicePath.empty() ? key : devicePath;

    unsigned number = 0;
    try {
        SettingsStore().update([&](SettingsTree& tree) {
            bool isNew = false;
            number = pick(entriesOf(tree), key, isNew);
            if (number == 0) return false;
            std::string portsKey = SettingsStore::fullKey(kPortsKey);
            bool changed = tree.set(portsKey, comName(number), StoredValue::fromString(key));
            changed |= tree.set(portsKey, comName(number) + ".Path", StoredValue::fromString(path));
            return changed || isNew;
        });
        return number;
    } catch (const std::system_error&) {
        // The store cannot be written (read-only home, full disk): the number
        // holds for this run only.
    }
    std::lock_guard guard(g_sessionMutex);
    Entries all = storedEntries();
    for (const auto& [n, entry] : g_sessionOnly) all.emplace(n, entry);
    bool isNew = false;
    number = pick(all, key, isNew);
    if (number != 0) g_sessionOnly[number] = Entry{key, path};
    return number;
}

unsigned PortMap::numberAt(const std::string& devicePath) {
    if (devicePath.empty()) return 0;
    for (const auto& [n, entry] : storedEntries())
        if (devicePathOf(n) == devicePath) return n;
    return 0;
}

std::optional<std::string> PortMap::resolve(std::string_view userText) {
    if (userText.empty()) return std::nullopt;
    if (userText.front() == '/') return std::string(userText);
    if (unsigned n = parseComNumber(userText)) return devicePathOf(n);
    return std::nullopt;
}

}  // namespace platform
