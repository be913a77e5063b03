#pragma once
#include <string>
#include <sys/types.h>

namespace platform {

// Why this process may not open a device node, and what the user can do
// about it: join the group that owns it, pick up a membership the login
// session predates, or have the node given to a group of users.
class DeviceAccess {
public:
    struct Facts {
        std::string devicePath;
        std::string ownerName;  // the node's owner ("root")
        std::string groupName;  // the node's group ("dialout")
        mode_t mode = 0;        // permission bits of the node
        std::string userName;   // who runs this process
        bool userListed = false;       // the group file (or the user's primary group) names the user
        bool processHasGroup = false;  // this process carries the group now
    };

    // The node's owner, group and mode, and the running user's standing in
    // its group; group names and members come from groupFile.
    static Facts gather(const std::string& devicePath, const std::string& groupFile = "/etc/group");

    // The advice that follows "Cannot open serial port ...: Permission denied.".
    static std::string advice(const Facts& facts);

    // Groups that distributions make for users to be put in for devices.
    static bool isUserGroup(const std::string& groupName);
};

}  // namespace platform
