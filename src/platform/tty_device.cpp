#include "platform/tty_device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>
#include <tuple>

#include "platform/serial_by_id.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// USB strings are free text of up to 126 characters; the names built from
// them must stay short enough for the settings store's 100-byte texts.
constexpr std::size_t kMaxStringLength = 60;

// The first line of a sysfs attribute without trailing blanks; empty when unreadable.
std::string readAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (line.size() > kMaxStringLength) line.resize(kMaxStringLength);
    return line;
}

// ttyS2 before ttyS10: the letters, then the trailing number as a number.
bool naturalLess(const std::string& a, const std::string& b) {
    auto split = [](const std::string& s) {
        std::size_t digits = s.size();
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(s[digits - 1]))) --digits;
        std::string number = s.substr(digits);
        std::size_t first = number.find_first_not_of('0');
        number = first == std::string::npos ? std::string() : number.substr(first);
        return std::make_tuple(s.substr(0, digits), number.size(), number);
    };
    auto ka = split(a), kb = split(b);
    return ka != kb ? ka < kb : a < b;
}

// The devices the stable links lead to: device name -> link. The links are
// relative (../../ttyUSB0), so the target's last part names the device.
std::map<std::string, std::string> stableLinks() {
    std::map<std::string, std::string> links;
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(serialByIdDirectory(), ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    for (const auto& link : entries) {
        std::error_code linkEc;
        fs::path target = fs::read_symlink(link, linkEc);
        if (!linkEc) links.emplace(target.filename().string(), link.string());
    }
    return links;
}

// Fills the USB part of device from the directories above its driver's
// device: the USB device is the first one that has an idVendor.
void readUsb(const fs::path& driverDevice, TtyDevice& device) {
    std::error_code ec;
    fs::path dir = fs::canonical(driverDevice, ec);
    if (ec) return;
    for (int depth = 0; depth < 8 && dir.has_relative_path(); ++depth) {
        if (fs::exists(dir / "idVendor", ec)) {
            device.onUsb = true;
            device.usbVendorId = readAttribute(dir / "idVendor");
            device.usbProductId = readAttribute(dir / "idProduct");
            device.usbProduct = readAttribute(dir / "product");
            device.usbManufacturer = readAttribute(dir / "manufacturer");
            return;
        }
        dir = dir.parent_path();
    }
}

}  // namespace

fs::path sysfsTtyDirectory() {
    if (const char* dir = std::getenv("VOKARA_SYSFS_TTY_DIR"); dir && *dir) return dir;
    return "/sys/class/tty";
}

void scanTtyDevices(std::vector<TtyDevice>& list) {
    const fs::path classDir = sysfsTtyDirectory();
    std::vector<std::string> names;
    std::error_code failure;
    fs::directory_iterator it(classDir, failure);
    for (fs::directory_iterator end; !failure && it != end; it.increment(failure))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end(), naturalLess);

    const auto links = stableLinks();
    for (const auto& name : names) {
        const fs::path entry = classDir / name;
        std::error_code ec;
        // Virtual consoles, ptmx and the like have no device behind them.
        if (!fs::exists(entry / "device", ec)) continue;
        // The serial core keeps a port for every UART slot; type 0 means none answered.
        if (readAttribute(entry / "type") == "0") continue;

        TtyDevice device;
        device.name = name;
        device.devicePath = "/dev/" + name;
        if (auto link = links.find(name); link != links.end()) device.stableName = link->second;
        readUsb(entry / "device", device);
        list.push_back(std::move(device));
    }
    if (failure) throw std::system_error(failure, "Could not read " + classDir.string());
}

}  // namespace platform
