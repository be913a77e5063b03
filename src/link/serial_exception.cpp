/*
 * Turns an operating-system error on a serial port into a message that tells the technician what
 * to do. The constructor first settles the port's label, using a COM number from the port map
 * where one exists. It then picks a text by errno: a missing device (with notes on virtual
 * products and brltty), a permission problem (with device-access advice), a busy device (naming
 * the processes that hold it), a wrong kind of file, or an I/O error. The helpers in the anonymous
 * namespace find and name those holders, leaving out a virtual product's server, and
 * OtherHoldersNote reuses them for exchanges that fail on a port that is already open.
 */
#include "link/serial_exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/device_access.h"
#include "platform/device_holders.h"
#include "platform/port_map.h"
#include "platform/virtual_port_registry.h"

namespace {

// Computed once and kept, so comparing it with each holder's pid needs no further system call.
const std::string& selfPid() {
    static const std::string pid = std::to_string(::getpid());
    return pid;
}

// Who else has the device open: a terminal program, a modem manager's probe.
// The server of a virtual product keeps its pseudo-terminal open by design
// and is nobody to close.
std::vector<platform::DeviceHolders::Holder> otherHolders(const std::string& devicePath) {
    std::vector<platform::DeviceHolders::Holder> holders;
    // A holder is kept when it is this process, or when the virtual-port registry says it does not
    // serve this path, so only a foreign server of the port is dropped.
    for (auto& holder : platform::DeviceHolders::of(devicePath))
        if (std::to_string(holder.pid) == selfPid() || !platform::VirtualPortRegistry::servesPort(holder.pid, devicePath))
            holders.push_back(std::move(holder));
    return holders;
}

std::string listed(const std::vector<platform::DeviceHolders::Holder>& holders) {
    std::string text;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        const auto& holder = holders[i];
        // Two holders read as "process 812 (minicom), process 901 (ModemManager)", with ", this
        // program" after this process's own entry.
        text += (i > 0 ? ", " : "") + ("process " + std::to_string(holder.pid) + " (" + holder.name + ")");
        if (std::to_string(holder.pid) == selfPid()) text += ", this program";
    }
    return text;
}

bool isCulprit(const std::string& name) { return name == "brltty" || name == "ModemManager"; }

std::string busyText(const std::string& devicePath) {
    const auto holders = otherHolders(devicePath);
    // Reached when the lookup found nobody, and also when the only holder found was a virtual
    // product's server, which otherHolders drops.
    if (holders.empty()) {
        return " Another program holds it, and its process could not be identified (brltty and ModemManager "
               "are common culprits: they take USB serial adapters as they appear). Close or stop that "
               "program and try again.";
    }
    bool others = false;
    bool culprit = false;
    for (const auto& holder : holders) {
        // others turns true as soon as one holder is not this process; when every holder is this
        // program, the text points at another window or operation of it instead.
        others = others || std::to_string(holder.pid) != selfPid();
        culprit = culprit || isCulprit(holder.name);
    }
    std::string text = " It is held by " + listed(holders);
    text += others ? ". Close that program and try again."
                   : ". Another operation or window of this program has the port open; finish or close it and "
                     "try again.";
    if (culprit)
        text += " brltty and ModemManager take USB serial adapters as they appear; stop the service or "
                "remove the package if this machine does not need it.";
    return text;
}

bool brlttyInstalled() {
    // Only the presence of the program file in the usual binary directories is checked, not
    // whether brltty runs.
    for (const char* path : {"/usr/bin/brltty", "/bin/brltty", "/usr/sbin/brltty", "/sbin/brltty"})
        if (::access(path, F_OK) == 0) return true;
    return false;
}

// USB serial adapters: their nodes and their stable names.
bool isUsbSerialPath(const std::string& devicePath) {
    return devicePath.find("/ttyUSB") != std::string::npos || devicePath.find("/ttyACM") != std::string::npos ||
           devicePath.find("/serial/by-id/") != std::string::npos;
}

// n of a port name "COMn" or "COMn (path)"; 0 for anything else.
unsigned comNumberOf(const std::string& portName) {
    // "COM3" and "COM3 (/dev/ttyUSB0)" give 3; "COM", "COMx" and "COM3x" give 0, because no digit
    // follows COM or the digits are followed by neither the end nor a space.
    if (portName.rfind("COM", 0) != 0) return 0;
    unsigned n = 0;
    std::size_t i = 3;
    for (; i < portName.size() && portName[i] >= '0' && portName[i] <= '9'; ++i) n = n * 10 + (portName[i] - '0');
    return i > 3 && (i == portName.size() || portName[i] == ' ') ? n : 0;
}

}  // namespace

CSerialException::CSerialException(std::uint32_t error, std::string portName, std::string devicePath,
                                   std::string detail)
    : m_dwError(error != 0 ? error : static_cast<std::uint32_t>(errno)), m_strPortName(std::move(portName)) {
    // m_dwError is declared first, so errno is read before anything below can change it; error 0
    // with errno 0 stays 0 and the text says Unknown error.
    const int err = static_cast<int>(m_dwError);
    // The port as the user knows it: its COM number and where it leads.
    if (m_strPortName.empty() || m_strPortName == devicePath) {
        // Covers OpenPath, which passes the path as the name: a path the port map knows as COM3
        // becomes "COM3 (/dev/ttyUSB0)", and an unknown path keeps its bare form.
        if (unsigned n = platform::PortMap::numberAt(devicePath))
            m_strPortName = "COM" + std::to_string(n) + " (" + devicePath + ")";
    }
    std::string label = !m_strPortName.empty() ? m_strPortName
                        : !devicePath.empty()  ? devicePath
                                               : std::string("the serial port");
    std::string sys = err != 0 ? std::strerror(err) : "Unknown error";
    if (!detail.empty()) sys += " (" + detail + ")";

    std::string virtualName;
    // 0 when the name carries no COM number, which rules out the virtual-product text below.
    const unsigned number = comNumberOf(m_strPortName);
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        // An empty devicePath with a COM number is what CSerialPort::Open throws when the port map
        // knows no device for that number; only then is the registry asked whether the number
        // belongs to a virtual product.
        if (devicePath.empty() && number != 0 && platform::VirtualPortRegistry::isVirtual(number, &virtualName)) {
            m_strMessage = "COM" + std::to_string(number) + " is the port of the virtual product \"" + virtualName +
                           "\", and no program serves it now. Start the desktop program (it serves every virtual "
                           "product while it runs) or vokarapro-cli simulate, or choose another port.";
            break;
        }
        m_strMessage = "Serial port " + label + " does not exist: " + sys +
                       ". Check that the adapter is plugged in and that the port is the right one.";
        // The brltty note is added only for USB serial nodes or by-id names, and only when its
        // program file is found.
        if (isUsbSerialPath(devicePath) && brlttyInstalled())
            m_strMessage += " brltty (a braille display driver) is installed here: it takes USB serial adapters "
                            "as they appear, and their port vanishes again. If no braille display is used, remove "
                            "it (sudo apt remove brltty) and plug the adapter in again.";
        break;
    case EACCES:
    case EPERM:
        // DeviceAccess gathers what stands between this user and the path, and its advice is
        // appended to the sentence.
        m_strMessage = "Cannot open serial port " + label + ": " + sys + "." +
                       platform::DeviceAccess::advice(platform::DeviceAccess::gather(devicePath));
        break;
    case EBUSY:
        m_strMessage = "Serial port " + label + " is in use: " + sys + "." + busyText(devicePath);
        break;
    case ENOTTY:
    case EISDIR:
        // A file or another kind of device chosen by mistake (/dev/null, a log file).
        m_strMessage = label + " is not a serial port: " + sys +
                       ". Choose the port that the adapter or the product is on.";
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

// otherHolders still keeps this process; this note drops it as well, so only foreign processes are
// named, and an exchange failed by this program alone adds nothing.
std::string CSerialException::OtherHoldersNote(const std::string& portName, const std::string& devicePath) {
    std::vector<platform::DeviceHolders::Holder> others;
    for (auto& holder : otherHolders(devicePath))
        if (std::to_string(holder.pid) != selfPid()) others.push_back(std::move(holder));
    if (others.empty()) return {};
    const std::string label = portName.empty() ? devicePath : portName;
    return "\n" + label + " is open in another program as well, which may take the product's answers: " +
           listed(others) + ". Close it and try again.";
}

bool CSerialException::GetErrorMessage(char* buffer, std::size_t size, unsigned* helpContext) const {
    if (helpContext) *helpContext = 0;
    if (!buffer || size == 0) return false;
    // A size of 1 copies no character and writes only the NUL; a size of 4 with a longer message
    // copies its first three characters.
    std::size_t n = std::min(size - 1, m_strMessage.size());
    std::memcpy(buffer, m_strMessage.data(), n);
    buffer[n] = '\0';
    // An empty message still leaves an empty string in buffer, but answers false.
    return !m_strMessage.empty();
}
