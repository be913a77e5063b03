// libFuzzer target: the port map as the settings store holds it. The input
// is the store file; the map is asked for numbers and paths and takes one
// new device, as the Settings page and every open do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/port_map.h"

namespace {

std::filesystem::path storeFile() {
    // Memory-backed where there is such a place: a save syncs the file.
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    const std::filesystem::path home = base / ("vokara-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / "Quorvane");
    static std::filesystem::path made = home;
    std::atexit([] { std::filesystem::remove_all(made); });
    ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    return home / "Quorvane" / "VokaraPro.reg";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path store = storeFile();
    std::ofstream(store, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    for (unsigned n : {0u, 1u, 3u, 201u, 4294967295u}) (void)platform::PortMap::devicePathOf(n);
    for (const char* text : {"COM1", "com3", "COM0", "/dev/ttyUSB0", "COM99999999999"})
        (void)platform::PortMap::resolve(text);
    const unsigned n = platform::PortMap::numberFor("/dev/serial/by-id/usb-fuzz", "/dev/ttyUSB7");
    const auto path = platform::PortMap::devicePathOf(n);
    // No number is left only when the store already maps every one.
    if (n != 0 && (!path || *path != "/dev/ttyUSB7")) std::abort();
    return 0;
}
