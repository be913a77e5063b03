#pragma once
#include <string>
#include <vector>

namespace platform {

// The processes that have a character device open, found through /proc by
// device number, so a /dev/serial/by-id link and the node itself match
// alike. Processes of other users cannot be looked into and are missed.
class DeviceHolders {
public:
    struct Holder {
        int pid = 0;
        std::string name;  // the command name, "?" when unknown
    };

    static std::vector<Holder> of(const std::string& devicePath);
};

}  // namespace platform
