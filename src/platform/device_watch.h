#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Tells when serial ports come and go: an adapter's node appearing in or
// leaving /dev, or a virtual product being served or withdrawn (the settings
// store is rewritten). One inotify descriptor that an event loop can watch,
// so nothing polls while nothing happens.
class DeviceWatch {
public:
    DeviceWatch();
    ~DeviceWatch();
    DeviceWatch(const DeviceWatch&) = delete;
    DeviceWatch& operator=(const DeviceWatch&) = delete;

    // -1 when the system cannot watch (then nothing is ever reported).
    int fd() const { return m_fd; }
    // Reads what has happened so far, without waiting; true when a tty node
    // or the settings store changed.
    bool takeChanges();

    // Where device nodes appear: /dev, or VOKARA_DEV_DIR (tests).
    static std::filesystem::path devDirectory();

private:
    int m_fd = -1;
    int m_devWatch = -1;
    int m_storeWatch = -1;
    std::string m_storeName;
};

}  // namespace platform
