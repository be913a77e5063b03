#pragma once
// A fake /sys with a class/tty directory and a /dev/serial/by-id directory,
// pointed at through VOKARA_SYSFS_TTY_DIR and VOKARA_SERIAL_BY_ID_DIR for the
// object's lifetime. Devices are laid out as the kernel does: class/tty/<name>
// holds a `device` link into devices/, USB devices carry idVendor & co. two
// levels up (the interface between).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace linktest {

class FakeSysfs {
public:
    struct Usb {
        std::string vendorId, productId, product, manufacturer;
    };

    FakeSysfs() {
        std::filesystem::create_directories(classDir());
        std::filesystem::create_directories(byIdDir());
        setenv("VOKARA_SYSFS_TTY_DIR", classDir().c_str(), 1);
        setenv("VOKARA_SERIAL_BY_ID_DIR", byIdDir().c_str(), 1);
    }
    ~FakeSysfs() {
        unsetenv("VOKARA_SYSFS_TTY_DIR");
        unsetenv("VOKARA_SERIAL_BY_ID_DIR");
    }

    std::filesystem::path classDir() const { return dir_.path() / "sys/class/tty"; }
    std::filesystem::path byIdDir() const { return dir_.path() / "dev/serial/by-id"; }

    // A tty with no device behind it (virtual console, ptmx).
    void addVirtual(const std::string& name) { std::filesystem::create_directories(classDir() / name); }

    // A UART of the serial core; type 0 is a slot where none answered.
    void addUart(const std::string& name, int type) {
        auto device = dir_.path() / "sys/devices/platform/serial8250" / name;
        std::filesystem::create_directories(device);
        auto entry = addEntry(name, device);
        write(entry / "type", std::to_string(type));
    }

    // A USB serial device; a non-empty byIdName adds its stable link.
    void addUsb(const std::string& name, const Usb& usb, const std::string& byIdName = {}, int bus = 1) {
        auto usbDevice = dir_.path() / "sys/devices/pci0000:00/usb1" / ("1-" + std::to_string(bus));
        auto interface = usbDevice / ("1-" + std::to_string(bus) + ":1.0");
        auto port = interface / name;
        std::filesystem::create_directories(port);
        if (!usb.vendorId.empty()) write(usbDevice / "idVendor", usb.vendorId);
        if (!usb.productId.empty()) write(usbDevice / "idProduct", usb.productId);
        if (!usb.product.empty()) write(usbDevice / "product", usb.product);
        if (!usb.manufacturer.empty()) write(usbDevice / "manufacturer", usb.manufacturer);
        addEntry(name, port);
        if (!byIdName.empty()) plug(byIdName, name);
    }

    // Points the stable link byIdName at the device name (../../name).
    void plug(const std::string& byIdName, const std::string& name) {
        std::filesystem::remove(byIdDir() / byIdName);
        std::filesystem::create_symlink(std::filesystem::path("../..") / name, byIdDir() / byIdName);
    }

    // The device and its stable links leave.
    void unplug(const std::string& name) {
        std::filesystem::remove_all(classDir() / name);
        for (const auto& link : std::filesystem::directory_iterator(byIdDir()))
            if (std::filesystem::read_symlink(link.path()).filename() == name) std::filesystem::remove(link.path());
    }

    static void write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file) << text << '\n';
    }

private:
    std::filesystem::path addEntry(const std::string& name, const std::filesystem::path& device) {
        auto entry = classDir() / name;
        std::filesystem::create_directories(entry);
        std::filesystem::create_symlink(device, entry / "device");
        return entry;
    }

    testsupport::TempDir dir_;
};

}  // namespace linktest
