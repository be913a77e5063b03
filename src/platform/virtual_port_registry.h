#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A virtual product that a running program serves on a pseudo-terminal.
struct VirtualPort {
    unsigned number = 0;     // COM number
    std::string name;        // "Virtual Vokara Corno"
    std::string devicePath;  // /dev/pts/5
    int ownerPid = 0;        // the process serving it (it keeps the pseudo-terminal open)

    // "Virtual Vokara Corno (COM203)"
    std::string friendlyName() const;
};

// Virtual ports live in the port map beside the machine's, from COM201 up, so
// that they list after the machine's ports and every instance of the program
// (and vokarapro-cli) can open them by number while their server runs:
//
//   "COM203"="virtual:corno"             the number stays reserved for the key
//   "COM203.Path"="/dev/pts/5"           only while served
//   "COM203.Name"="Virtual Vokara Corno"
//   "COM203.Owner"="4711 123456"         serving process: pid and start time
//
// A port whose owner is gone (a crash) is not listed, and the next publish
// of its key replaces the stale path. When two instances serve the same key,
// the later one's device answers.
class VirtualPortRegistry {
public:
    static constexpr unsigned kFirstNumber = 201;

    // Points the number of key (kept across runs; a new key takes the lowest
    // free number from kFirstNumber up) at devicePath, served by this process.
    // 0 when the settings store cannot be written.
    static unsigned publish(const std::string& key, const std::string& name, const std::string& devicePath);
    // Points the number nowhere (it stays reserved), if this process serves it.
    static void withdraw(unsigned number);
    // The ports whose server still runs and whose device exists, by number.
    static std::vector<VirtualPort> live();
    // Whether COM number is a virtual product's; its name then ("Virtual
    // Vokara Corno"), served or not.
    static bool isVirtual(unsigned number, std::string* name = nullptr);
    // The device of COM number while its server runs.
    static std::optional<std::string> servedPath(unsigned number);
    // Whether a port map's stable name is a virtual product's ("virtual:corno").
    static bool isVirtualKey(const std::string& stableName);
    // Whether pid serves the virtual product on devicePath.
    static bool servesPort(int pid, const std::string& devicePath);
};

}  // namespace platform
