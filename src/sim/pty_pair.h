#pragma once
#include <string>

namespace sim {

// A pseudo-terminal: the master side is the virtual product's end of the
// cable, the slave path is what the program opens as its serial port.
class PtyPair {
public:
    PtyPair();  // throws std::system_error
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    int masterFd() const { return master_; }  // -1 after hangUp
    const std::string& slavePath() const { return slavePath_; }

    // Closes both ends the device holds: the program's port is hung up and the
    // slave path disappears.
    void hangUp();

    // Clears the exclusive-use flag of the slave. The kernel drops it with the
    // last close of a tty, which never comes while the keeper holds the slave:
    // a program killed with its port open (Ctrl+C) would leave the port busy
    // for every later opener.
    void releaseExclusive();

private:
    int master_ = -1;
    int slaveKeeper_ = -1;  // keeps the slave side alive between the program's opens
    std::string slavePath_;
};

}  // namespace sim
