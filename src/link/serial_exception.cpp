#include "link/serial_exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string processName(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Every process with a descriptor on the same character device, found by
// device number so /dev/serial/by-id links and the real node match alike.
std::vector<std::pair<std::string, std::string>> holdersOf(const std::string& devicePath) {
    std::vector<std::pair<std::string, std::string>> holders;
    struct stat dev {};
    if (devicePath.empty() || ::stat(devicePath.c_str(), &dev) != 0 || !S_ISCHR(dev.st_mode))
        return holders;
    DIR* proc = ::opendir("/proc");
    if (!proc) return holders;
    while (dirent* p = ::readdir(proc)) {
        std::string pid = p->d_name;
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::string fdDir = "/proc/" + pid + "/fd";
        DIR* fds = ::opendir(fdDir.c_str());
        if (!fds) continue;  // another user's process: not ours to look at
        bool holds = false;
        while (dirent* f = ::readdir(fds)) {
            if (f->d_name[0] == '.') continue;
            struct stat st {};
            if (::stat((fdDir + "/" + f->d_name).c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
                st.st_rdev == dev.st_rdev) {
                holds = true;
                break;
            }
        }
        ::closedir(fds);
        if (holds) holders.emplace_back(pid, processName(pid));
    }
    ::closedir(proc);
    return holders;
}

std::string busyText(const std::string& devicePath) {
    auto holders = holdersOf(devicePath);
    if (holders.empty()) {
        return " Another program holds it, and its process could not be identified (brltty and ModemManager "
               "are common culprits: they take USB serial adapters as they appear). Close or stop that "
               "program and try again.";
    }
    std::string text = " It is held by ";
    bool culprit = false;
    bool others = false;
    const std::string self = std::to_string(::getpid());
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const auto& [pid, name] = holders[i];
        if (i > 0) text += ", ";
        text += "process " + pid + " (" + (name.empty() ? "?" : name) + ")";
        if (pid == self) text += ", this program";
        others = others || pid != self;
        culprit = culprit || name == "brltty" || name == "ModemManager";
    }
    text += others ? ". Close that program and try again."
                   : ". Another operation or window of this program has the port open; finish or close it and "
                     "try again.";
    if (culprit)
        text += " brltty and ModemManager take USB serial adapters as they appear; stop the service or "
                "remove the package if this machine does not need it.";
    return text;
}

std::string accessText(const std::string& devicePath) {
    std::string user = "your user";
    if (const passwd* pw = ::getpwuid(::geteuid())) user = std::string("user \"") + pw->pw_name + "\"";
    struct stat st {};
    if (!devicePath.empty() && ::stat(devicePath.c_str(), &st) == 0) {
        if (const group* gr = ::getgrgid(st.st_gid)) {
            std::string g = gr->gr_name;
            return " The device belongs to group \"" + g + "\" and " + user +
                   " may not use it. Add the user to that group (sudo usermod -aG " + g +
                   " $USER), then log out and in again.";
        }
    }
    return " Add " + user +
           " to the group that owns the device (usually: sudo usermod -aG dialout $USER), then log out "
           "and in again.";
}

}  // namespace

CSerialException::CSerialException(std::uint32_t error, std::string portName, std::string devicePath,
                                   std::string detail)
    : m_dwError(error != 0 ? error : static_cast<std::uint32_t>(errno)), m_strPortName(std::move(portName)) {
    const int err = static_cast<int>(m_dwError);
    std::string label = !m_strPortName.empty() ? m_strPortName
                        : !devicePath.empty()  ? devicePath
                                               : std::string("the serial port");
    std::string sys = err != 0 ? std::strerror(err) : "Unknown error";
    if (!detail.empty()) sys += " (" + detail + ")";

    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        m_strMessage = "Serial port " + label + " does not exist: " + sys +
                       ". Check that the adapter is plugged in and that the port is the right one.";
        break;
    case EACCES:
    case EPERM:
        m_strMessage = "Cannot open serial port " + label + ": " + sys + "." + accessText(devicePath);
        break;
    case EBUSY:
        m_strMessage = "Serial port " + label + " is in use: " + sys + "." + busyText(devicePath);
        break;
    case EIO:
        m_strMessage = "Serial port " + label + ": " + sys +
                       ". The device may have been unplugged or switched off; check the cable and open the "
                       "port again.";
        break;
    default:
        m_strMessage = "Serial port " + label + ": " + sys + ".";
        break;
    }
}

bool CSerialException::GetErrorMessage(char* buffer, std::size_t size, unsigned* helpContext) const {
    if (helpContext) *helpContext = 0;
    if (!buffer || size == 0) return false;
    std::size_t n = std::min(size - 1, m_strMessage.size());
    std::memcpy(buffer, m_strMessage.data(), n);
    buffer[n] = '\0';
    return !m_strMessage.empty();
}
