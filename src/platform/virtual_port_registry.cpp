/*
 * Keeps virtual ports in the settings store's port map. publish reserves a COMn number for a key
 * and records the device path, name and owner under that number. withdraw erases the path and
 * owner, but only for this process's own entry. live, isVirtual, servedPath and servesPort read
 * the map back. Each change runs inside SettingsStore().update, whose callback reports whether
 * anything changed. Each method catches std::system_error and turns a store failure into 0, an
 * empty result, false or no change. The owner is recorded as "pid starttime", so a later process
 * that reuses the pid is not taken for the server.
 */
#include "platform/virtual_port_registry.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <charconv>
#include <fstream>
#include <map>
#include <string_view>
#include <system_error>

#include "platform/process_stat.h"
#include "platform/settings_store.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kPortsKey = "Software\\Quorvane\\VokaraPro\\Ports";
// A COMn value starting with this marks a virtual port; the rest is the product key, as in
// "virtual:corno".
constexpr std::string_view kStablePrefix = "virtual:";

std::string comName(unsigned n) { return "COM" + std::to_string(n); }

// n of "COMn" (any case), 0 for anything else.
unsigned parseComName(std::string_view name) {
    // OR-ing 0x20 folds only 'C'/'c', 'O'/'o' and 'M'/'m' to lower case, so "com5" and "COM5" both
    // pass; the size check demands at least one character after "COM".
    if (name.size() < 4 || (name[0] | 0x20) != 'c' || (name[1] | 0x20) != 'o' || (name[2] | 0x20) != 'm') return 0;
    unsigned n = 0;
    // The number must run to the end of the name, so "COM203" gives 203 while "COM203.Path", "COM"
    // and an overflowing number give 0.
    auto [end, error] = std::from_chars(name.data() + 3, name.data() + name.size(), n);
    if (error != std::errc() || end != name.data() + name.size() || name[3] == '+') return 0;
    return n;
}

// "pid starttime": the start time tells a live owner from a later process
// that got the same pid. Empty when /proc cannot tell.
std::string processIdentity(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!in || !std::getline(in, stat)) return {};
    // The identity pairs the pid with the start time taken from the stat line; an empty start time
    // gives an empty identity.
    const std::string start = startTimeOfStatLine(stat);
    return start.empty() ? std::string() : std::to_string(pid) + " " + start;
}

// What publish records as the owner: the identity, or the pid alone where /proc cannot tell more.
std::string ownIdentity() {
    std::string self = processIdentity(getpid());
    // With " 0" in place of a start time, ownerRuns on a machine with /proc never matches this
    // record.
    return self.empty() ? std::to_string(getpid()) + " 0" : self;
}

// from_chars stops at the space, so "4711 123456" yields pid 4711. An empty or malformed owner
// yields false. When /proc answers for that pid, the identity must match exactly, start time
// included. When /proc answers for neither that pid nor this process, kill with signal 0 probes
// whether the pid exists, and EPERM still means it does. Otherwise the process is gone.
bool ownerRuns(const std::string& owner) {
    pid_t pid = 0;
    auto [end, error] = std::from_chars(owner.data(), owner.data() + owner.size(), pid);
    if (error != std::errc() || pid <= 0) return false;
    std::string now = processIdentity(pid);
    if (!now.empty()) return now == owner;
    if (processIdentity(getpid()).empty()) return kill(pid, 0) == 0 || errno == EPERM;  // no /proc here
    return false;  // gone
}

// Empty when the value is missing or is not a text value.
std::string text(const SettingsTree& tree, const std::string& key, const std::string& name) {
    const StoredValue* value = tree.find(key, name);
    if (!value) return {};
    return value->asString().value_or(std::string());
}

}  // namespace

std::string VirtualPort::friendlyName() const { return name + " (COM" + std::to_string(number) + ")"; }

unsigned VirtualPortRegistry::publish(const std::string& key, const std::string& name,
                                      const std::string& devicePath) {
    const std::string stable = std::string(kStablePrefix) + key;
    const std::string owner = ownIdentity();
    unsigned number = 0;
    try {
        SettingsStore().update([&](SettingsTree& tree) {
            const std::string portsKey = SettingsStore::fullKey(kPortsKey);
            std::map<unsigned, std::string> taken;
            // taken holds every COMn value of the map, including the machine's ports below
            // kFirstNumber, so none of their numbers is handed out.
            for (const auto& [valueName, value] : tree.values(portsKey))
                if (unsigned n = parseComName(valueName)) taken[n] = value.asString().value_or(std::string());
            // Keeps the number the key already holds; the map ascends, so if the key sits at
            // several numbers the highest wins.
            for (const auto& [n, held] : taken)
                if (held == stable && n >= kFirstNumber) number = n;
            // A new key takes the lowest gap from kFirstNumber up: with 201, 202 and 204 taken it
            // gets 203.
            if (number == 0) {
                number = kFirstNumber;
                while (taken.count(number)) ++number;
            }
            const std::string com = comName(number);
            // All four values are rewritten, so a stale path and owner left by a crashed server
            // are replaced.
            bool changed = tree.set(portsKey, com, StoredValue::fromString(stable));
            changed |= tree.set(portsKey, com + ".Path", StoredValue::fromString(devicePath));
            changed |= tree.set(portsKey, com + ".Name", StoredValue::fromString(name));
            changed |= tree.set(portsKey, com + ".Owner", StoredValue::fromString(owner));
            return changed;
        });
    } catch (const std::system_error&) {
        // A failed store turns the result into 0, even when a number was already chosen inside the
        // callback.
        return 0;
    }
    return number;
}

void VirtualPortRegistry::withdraw(unsigned number) {
    // 0 is what publish returns on failure, so there is nothing to withdraw.
    if (number == 0) return;
    const std::string self = ownIdentity();
    try {
        SettingsStore().update([&](SettingsTree& tree) {
            const std::string portsKey = SettingsStore::fullKey(kPortsKey);
            const std::string com = comName(number);
            // Only the recorded owner withdraws. COMn and .Name stay, so the number remains
            // reserved for the key.
            if (text(tree, portsKey, com + ".Owner") != self) return false;
            bool changed = tree.erase(portsKey, com + ".Path");
            changed |= tree.erase(portsKey, com + ".Owner");
            return changed;
        });
    } catch (const std::system_error&) {
        // Left as it is: without a running owner it is not listed anyway.
    }
}

// Returns no ports when the store cannot be loaded.
std::vector<VirtualPort> VirtualPortRegistry::live() {
    SettingsTree tree;
    try {
        tree = SettingsStore().load();
    } catch (const std::system_error&) {
        return {};
    }
    const std::string portsKey = SettingsStore::fullKey(kPortsKey);
    std::map<unsigned, VirtualPort> ports;
    for (const auto& [valueName, value] : tree.values(portsKey)) {
        unsigned n = parseComName(valueName);
        std::string stable = value.asString().value_or(std::string());
        // Skips the .Path, .Name and .Owner values, and the machine's own ports, whose values lack
        // the prefix.
        if (n == 0 || stable.rfind(kStablePrefix, 0) != 0) continue;
        const std::string com = comName(n);
        if (!ownerRuns(text(tree, portsKey, com + ".Owner"))) continue;
        const std::string owner = text(tree, portsKey, com + ".Owner");
        // atoi reads the leading pid of "pid starttime".
        VirtualPort port{n, text(tree, portsKey, com + ".Name"), text(tree, portsKey, com + ".Path"),
                         std::atoi(owner.c_str())};
        std::error_code ec;
        // A path that is empty, missing or that raises an error on the existence check leaves the
        // port out.
        if (port.devicePath.empty() || !fs::exists(port.devicePath, ec)) continue;
        // The fallback name comes from the key: "virtual:corno" becomes "Virtual corno".
        if (port.name.empty()) port.name = "Virtual " + stable.substr(kStablePrefix.size());
        ports[n] = std::move(port);
    }
    std::vector<VirtualPort> list;
    // The std::map orders the list by COM number.
    for (auto& [n, port] : ports) list.push_back(std::move(port));
    return list;
}

bool VirtualPortRegistry::isVirtual(unsigned number, std::string* name) {
    SettingsTree tree;
    try {
        tree = SettingsStore().load();
    } catch (const std::system_error&) {
        return false;
    }
    const std::string portsKey = SettingsStore::fullKey(kPortsKey);
    const std::string com = comName(number);
    const std::string stable = text(tree, portsKey, com);
    // Only the COMn value is checked, not the owner or the path, so a withdrawn port still counts
    // as virtual.
    if (!isVirtualKey(stable)) return false;
    if (name) {
        *name = text(tree, portsKey, com + ".Name");
        if (name->empty()) *name = "Virtual " + stable.substr(kStablePrefix.size());
    }
    return true;
}

// Each call loads the store again through live().
std::optional<std::string> VirtualPortRegistry::servedPath(unsigned number) {
    for (const VirtualPort& port : live())
        if (port.number == number) return port.devicePath;
    return std::nullopt;
}

bool VirtualPortRegistry::isVirtualKey(const std::string& stableName) {
    return stableName.rfind(kStablePrefix, 0) == 0;
}

// A port matches by exact path or by weakly_canonical form, so a symlink to the same
// pseudo-terminal matches too. If canonicalizing devicePath fails, only exact paths match. ec is
// shared across the loop, so after one port's path fails, later ports also match only by exact
// path.
bool VirtualPortRegistry::servesPort(int pid, const std::string& devicePath) {
    std::error_code ec;
    const fs::path wanted = fs::weakly_canonical(devicePath, ec);
    for (const VirtualPort& port : live())
        if (port.ownerPid == pid && (port.devicePath == devicePath || (!ec && fs::weakly_canonical(port.devicePath, ec) == wanted)))
            return true;
    return false;
}

}  // namespace platform
