/*
 * Lists processes with a character device open by scanning each numeric /proc entry's fd
 * directory. Each descriptor's device number is compared with that of the stat'ed path. stat
 * follows links, so a by-id link and the node give the same number. Results are sorted by pid.
 */
#include "platform/device_holders.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>

namespace platform {
namespace {

std::string processName(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/comm");
    std::string name;
    std::getline(in, name);
    // An unreadable comm file, as for a process that exited mid-scan, gives "?".
    return name.empty() ? "?" : name;
}

bool holds(const std::string& fdDir, dev_t device) {
    DIR* fds = ::opendir(fdDir.c_str());
    if (!fds) return false;  // another user's process: not ours to look at
    bool found = false;
    while (dirent* f = ::readdir(fds)) {
        // Skips "." and ".."; descriptor entries have numeric names.
        if (f->d_name[0] == '.') continue;
        struct stat st {};
        // stat follows the descriptor link to the open file, so st_rdev is the device that
        // descriptor refers to.
        if (::stat((fdDir + "/" + f->d_name).c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == device) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

}  // namespace

std::vector<DeviceHolders::Holder> DeviceHolders::of(const std::string& devicePath) {
    std::vector<Holder> holders;
    struct stat dev {};
    // Only a character device can match; a missing path or other file type gives an empty list.
    if (devicePath.empty() || ::stat(devicePath.c_str(), &dev) != 0 || !S_ISCHR(dev.st_mode)) return holders;
    DIR* proc = ::opendir("/proc");
    if (!proc) return holders;
    while (dirent* p = ::readdir(proc)) {
        const std::string pid = p->d_name;
        // Only all-digit names in /proc are process directories.
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (holds("/proc/" + pid + "/fd", dev.st_rdev)) holders.push_back({std::stoi(pid), processName(pid)});
    }
    ::closedir(proc);
    std::sort(holders.begin(), holders.end(), [](const Holder& a, const Holder& b) { return a.pid < b.pid; });
    return holders;
}

}  // namespace platform
