// The texts of port failures: what the user is told to do about a denied,
// busy or vanished port, always naming the port as COMn and its device path.
#include "link/serial_exception.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "link/serial_port.h"
#include "platform/port_map.h"
#include "platform/virtual_port_registry.h"
#include "sim/pty_pair.h"
#include "support/device_holder.h"
#include "support/temp_dir.h"

namespace {

CSerialException failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CSerialException& e) {
        return e;
    }
    ADD_FAILURE() << "no CSerialException";
    return CSerialException(EINVAL);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SerialException, DeniedPortNamesItsNumberAndPathAndWhatToDo) {
    testsupport::ScopedConfigHome home;
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "ttyFake").string();
    std::ofstream(file).put('x');
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const unsigned n = platform::PortMap::numberFor(file, file);

    CSerialException denied(EACCES, file, file);
    const std::string text = denied.GetErrorMessage();
    EXPECT_TRUE(contains(text, "COM" + std::to_string(n) + " (" + file + ")")) << text;
    EXPECT_TRUE(contains(text, std::strerror(EACCES))) << text;
    EXPECT_TRUE(contains(text, "mode 0600")) << text;
    EXPECT_TRUE(contains(text, "udev")) << text;
    EXPECT_FALSE(contains(text, "usermod -aG root")) << text;

    char buffer[12];
    unsigned help = 99;
    EXPECT_TRUE(denied.GetErrorMessage(buffer, sizeof buffer, &help));
    EXPECT_EQ(help, 0u);
    EXPECT_EQ(std::string(buffer), text.substr(0, sizeof buffer - 1));

    errno = EPIPE;
    EXPECT_EQ(CSerialException().GetError(), static_cast<std::uint32_t>(EPIPE));
}

// A virtual product that nobody serves is said so in plain words, and its
// internal name never reaches the user or the device layer.
TEST(SerialException, StoppedVirtualProductIsSaidSo) {
    testsupport::ScopedConfigHome home;
    sim::PtyPair pty;
    const unsigned n = platform::VirtualPortRegistry::publish("corno", "Virtual Vokara Corno", pty.slavePath());
    ASSERT_NE(n, 0u);
    platform::VirtualPortRegistry::withdraw(n);
    EXPECT_EQ(platform::PortMap::devicePathOf(n), std::nullopt);

    CSerialPort port;
    const std::string text = failureOf([&] { port.Open(static_cast<int>(n), 9600); }).GetErrorMessage();
    EXPECT_TRUE(contains(text, "COM" + std::to_string(n) + " is the port of the virtual product \"Virtual Vokara Corno\""))
        << text;
    EXPECT_TRUE(contains(text, "no program serves it now")) << text;
    EXPECT_FALSE(contains(text, "virtual:")) << text;
}

// Another program that has the port open without a lock is named: when it
// holds the lock too (busy), and beside a failed exchange's text.
TEST(SerialException, OtherHoldersAreNamed) {
    testsupport::ScopedConfigHome home;
    sim::PtyPair pty;
    const unsigned n = platform::PortMap::numberFor(pty.slavePath(), pty.slavePath());
    const std::string portName = "COM" + std::to_string(n) + " (" + pty.slavePath() + ")";
    EXPECT_EQ(CSerialException::OtherHoldersNote(portName, pty.slavePath()), "");

    testsupport::DeviceHolder holder(pty.slavePath());
    ASSERT_TRUE(holder.opened());
    const std::string note = CSerialException::OtherHoldersNote(portName, pty.slavePath());
    EXPECT_TRUE(contains(note, portName + " is open in another program")) << note;
    EXPECT_TRUE(contains(note, "process " + std::to_string(holder.pid()))) << note;

    CSerialException busy(EBUSY, pty.slavePath(), pty.slavePath());
    EXPECT_TRUE(contains(busy.GetErrorMessage(), portName + " is in use")) << busy.GetErrorMessage();
    EXPECT_TRUE(contains(busy.GetErrorMessage(), "process " + std::to_string(holder.pid()))) << busy.GetErrorMessage();
}

}  // namespace
