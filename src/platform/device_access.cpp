/*
 * Diagnoses why opening a device node was refused. gather stats the node and resolves its owner
 * and group names. It also records whether the running user is listed in that group and whether
 * the process carries the group now. advice turns those facts into one of four messages. The group
 * file is parsed directly, with the system's lookup as fallback for groups it does not list.
 */
#include "platform/device_access.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

struct GroupEntry {
    std::string name;
    std::vector<std::string> members;
};

// The group with gid in a group(5) file; the system's lookup when the file
// does not name it (groups from a directory service).
GroupEntry groupOf(gid_t gid, const std::string& groupFile) {
    std::ifstream in(groupFile);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        // getline drops a trailing empty field, so a line ending in ':' gets it back, e.g.
        // "dialout:x:20:" yields four fields and no members.
        for (std::string field; std::getline(split, field, ':');) fields.push_back(field);
        if (line.ends_with(':')) fields.emplace_back();
        // Blank or malformed lines with fewer than four fields are skipped; the gid is compared as
        // decimal text.
        if (fields.size() < 4 || fields[2] != std::to_string(gid)) continue;
        GroupEntry entry{fields[0], {}};
        std::istringstream members(fields[3]);
        for (std::string member; std::getline(members, member, ',');)
            if (!member.empty()) entry.members.push_back(member);
        return entry;
    }
    // Neither the file nor the system knowing the group leaves the numeric gid as its name and no
    // members.
    GroupEntry entry{std::to_string(gid), {}};
    if (const group* gr = ::getgrgid(gid)) {
        entry.name = gr->gr_name;
        for (char** m = gr->gr_mem; m && *m; ++m) entry.members.emplace_back(*m);
    }
    return entry;
}

// True when the effective group or any supplementary group of this process is gid; a membership
// added after login is in the group file but not here.
bool processCarries(gid_t gid) {
    if (::getegid() == gid) return true;
    // The first call only asks for the count, which sizes the buffer for the second.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

std::string modeText(mode_t mode) {
    char octal[8];
    // Four octal digits including the setuid, setgid and sticky bits, e.g. 0660.
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode & 07777));
    return octal;
}

}  // namespace

bool DeviceAccess::isUserGroup(const std::string& groupName) {
    static constexpr std::array<const char*, 4> kGroups{"dialout", "uucp", "tty", "plugdev"};
    return std::find(kGroups.begin(), kGroups.end(), groupName) != kGroups.end();
}

DeviceAccess::Facts DeviceAccess::gather(const std::string& devicePath, const std::string& groupFile) {
    Facts facts;
    facts.devicePath = devicePath;
    // Stays -1 when the effective uid has no passwd entry; the user name then stays empty too.
    gid_t primary = static_cast<gid_t>(-1);
    if (const passwd* pw = ::getpwuid(::geteuid())) {
        facts.userName = pw->pw_name;
        primary = pw->pw_gid;
    }
    struct stat st {};
    // An empty path or failed stat returns with owner, group and mode unset, which advice reads as
    // an unknown group.
    if (devicePath.empty() || ::stat(devicePath.c_str(), &st) != 0) return facts;
    facts.mode = st.st_mode & 07777;
    facts.ownerName = std::to_string(st.st_uid);
    if (const passwd* owner = ::getpwuid(st.st_uid)) facts.ownerName = owner->pw_name;
    const GroupEntry group = groupOf(st.st_gid, groupFile);
    facts.groupName = group.name;
    // The primary group counts as membership because a group file need not list users whose
    // primary group it is.
    facts.userListed = primary == st.st_gid ||
                       std::find(group.members.begin(), group.members.end(), facts.userName) != group.members.end();
    // Set against userListed, this separates a missing membership from one the current login
    // session predates.
    facts.processHasGroup = processCarries(st.st_gid);
    return facts;
}

std::string DeviceAccess::advice(const Facts& facts) {
    const std::string user = facts.userName.empty() ? "your user" : "user \"" + facts.userName + "\"";
    // No group name means the node could not be stat'ed, so only the generic advice fits.
    if (facts.groupName.empty())
        return " Add " + user +
               " to the group that owns the device (usually: sudo usermod -aG dialout $USER), then log out and in "
               "again.";
    // Group read (040) and write (020) are both needed, e.g. 0660 passes and 0640 does not.
    const bool groupMayUse = (facts.mode & 060) == 060;
    // Only the listed user groups get join or re-login advice; another group with access falls
    // through to the later branches.
    if (groupMayUse && isUserGroup(facts.groupName) && !facts.processHasGroup) {
        if (facts.userListed)
            return " The device belongs to group \"" + facts.groupName + "\", and " + user +
                   " is in it, but this program was started by a login session older than that membership: "
                   "log out and in again (or newgrp " + facts.groupName + ").";
        return " The device belongs to group \"" + facts.groupName + "\" and " + user +
               " is not in it. Add the user to that group (sudo usermod -aG " + facts.groupName +
               " $USER), then log out and in again.";
    }
    // Group access is granted and the process holds the group, so the refusal comes from outside
    // the permission bits.
    if (groupMayUse && facts.processHasGroup)
        return " This program is in the device's group \"" + facts.groupName +
               "\", which may use it; something beyond the group refuses it (an access list or a security "
               "policy).";
    // The node's file name, e.g. ttyUSB0 from /dev/ttyUSB0, fills the KERNEL match of the sample
    // udev rule.
    const std::string kernelName = std::filesystem::path(facts.devicePath).filename().string();
    return " The device belongs to owner \"" + facts.ownerName + "\" and group \"" + facts.groupName +
           "\" with mode " + modeText(facts.mode) +
           ", which lets no group of users open it. A udev rule can give it to the dialout group, for example "
           "the line\n  SUBSYSTEM==\"tty\", KERNEL==\"" + kernelName +
           "\", GROUP=\"dialout\", MODE=\"0660\"\nin /etc/udev/rules.d/50-serial.rules (then: sudo udevadm trigger, "
           "and sudo usermod -aG dialout $USER if " + user + " is not in that group).";
}

}  // namespace platform
