// libFuzzer target: the texts the program reads from /sys and /proc. The
// input, cut at NUL bytes, gives a UART's type, a USB adapter's idVendor,
// idProduct, product and manufacturer strings, and a /proc/PID/stat line;
// the port list is built from them as the Settings page builds it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "link/enumerate_ports.h"
#include "link/j_exception.h"
#include "platform/process_stat.h"

namespace fs = std::filesystem;

namespace {

// A sysfs tree with one UART and one USB adapter, laid out as the kernel
// does, and a settings store beside it.
struct FakeSystem {
    fs::path root;
    fs::path uart, usb;
    FakeSystem() {
        const fs::path base = fs::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        root = base / ("vokara-fuzz-sys-" + std::to_string(::getpid()));
        const fs::path classDir = root / "sys/class/tty";
        const fs::path uartDevice = root / "sys/devices/platform/serial8250/ttyS0";
        usb = root / "sys/devices/pci0000:00/usb1/1-1";
        const fs::path usbPort = usb / "1-1:1.0/ttyUSB0";
        for (const fs::path& dir : {classDir / "ttyS0", classDir / "ttyUSB0", uartDevice, usbPort, root / "by-id",
                                    root / "config"})
            fs::create_directories(dir);
        fs::create_symlink(uartDevice, classDir / "ttyS0/device");
        fs::create_symlink(usbPort, classDir / "ttyUSB0/device");
        fs::create_symlink("../../ttyUSB0", root / "by-id/usb-fuzz-if00-port0");
        uart = classDir / "ttyS0";
        static fs::path made = root;
        std::atexit([] { fs::remove_all(made); });
        ::setenv("VOKARA_SYSFS_TTY_DIR", classDir.c_str(), 1);
        ::setenv("VOKARA_SERIAL_BY_ID_DIR", (root / "by-id").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
};

void put(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FakeSystem* system = new FakeSystem;
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < 5; ++i) {
        const auto nul = rest.find('\0');
        parts.push_back(rest.substr(0, nul));
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    }
    put(system->uart / "type", parts[0]);
    put(system->usb / "idVendor", parts[1]);
    put(system->usb / "idProduct", parts[2]);
    put(system->usb / "product", parts[3]);
    put(system->usb / "manufacturer", parts[4]);
    (void)platform::startTimeOfStatLine(rest);
    PortList list;
    try {
        EnumeratePorts(list);
    } catch (const JException&) {
    }
    for (PortRecord& record : list) CompletePortRecord(record);
    return 0;
}
