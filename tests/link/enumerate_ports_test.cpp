/*
 * Runs EnumeratePorts against a FakeSysfs tree and a per-test config home. The tests check which
 * tty devices are listed, in what order, which COM numbers they get and keep, and the friendly
 * names and descriptions built for them. Published virtual ports join the list after the real
 * devices, and entries whose program is gone are left out. The enumerate helper seeds the list
 * with a stale record, so every test also shows the list is replaced, not appended to. A failing
 * class directory raises a JException and still leaves the virtual ports in the list.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "link/enumerate_ports.h"
#include "link/fake_sysfs.h"
#include "link/j_exception.h"
#include "platform/port_map.h"
#include "platform/settings_store.h"
#include "platform/virtual_port_registry.h"
#include "support/temp_dir.h"

using linktest::FakeSysfs;

namespace {

// Vendor id, product id, product string and manufacturer, as the expected descriptions show.
const FakeSysfs::Usb kFtdi{"0403", "6001", "FT232R USB UART", "FTDI"};
const FakeSysfs::Usb kCh340{"1a86", "7523", "USB Serial", ""};
// The adapter's stable name. Its COM number stays with this name across device nodes.
const char* const kFtdiLink = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";

class EnumeratePortsTest : public ::testing::Test {
protected:
    PortList enumerate() {
        PortList list{PortRecord{"/dev/stale", "COM99", "left over", false, ""}};
        EnumeratePorts(list);
        return list;
    }

    // Gives each test its own settings, so COM numbers start again from COM1.
    testsupport::ScopedConfigHome home_;
    FakeSysfs sys_;
};

}  // namespace

// A machine with an FTDI adapter, an ACM device without strings, a UART, empty
// legacy UART slots and virtual consoles.
TEST_F(EnumeratePortsTest, ListsDevicesWithADriverInNaturalOrderWithNamesAndNumbers) {
    // Consoles, tty0, ptmx and the UART slots added with 0 are all left out. Only the slots added
    // with 4 and the USB devices are listed.
    sys_.addVirtual("console");
    sys_.addVirtual("tty0");
    sys_.addVirtual("ptmx");
    sys_.addUart("ttyS0", 4);
    for (const char* slot : {"ttyS1", "ttyS3", "ttyS10"}) sys_.addUart(slot, 0);
    sys_.addUart("ttyS12", 4);
    sys_.addUart("ttyS2", 4);
    sys_.addUsb("ttyUSB0", kFtdi, kFtdiLink, 1);
    sys_.addUsb("ttyACM0", {"2341", "0043", "", ""}, "", 2);

    // The order is natural, so ttyS2 comes before ttyS12, and COM numbers are given in that order.
    // A USB description is the manufacturer and product followed by "USB vid:pid", or just "USB
    // vid:pid" when both strings are empty. A non-USB description equals its friendly name.
    const PortList expected{
        {"/dev/ttyACM0", "COM1", "USB Serial Device (ttyACM0) (COM1)", true, "USB 2341:0043"},
        {"/dev/ttyS0", "COM2", "Communications Port (ttyS0) (COM2)", false, "Communications Port (ttyS0) (COM2)"},
        {"/dev/ttyS2", "COM3", "Communications Port (ttyS2) (COM3)", false, "Communications Port (ttyS2) (COM3)"},
        {"/dev/ttyS12", "COM4", "Communications Port (ttyS12) (COM4)", false, "Communications Port (ttyS12) (COM4)"},
        {"/dev/ttyUSB0", "COM5", "FT232R USB UART (ttyUSB0) (COM5)", true, "FTDI FT232R USB UART (USB 0403:6001)"},
    };
    EXPECT_EQ(enumerate(), expected);
    EXPECT_EQ(enumerate(), expected) << "a second run keeps every number";
    // PortMap maps a COM number back to the device path, here COM2 to /dev/ttyS0.
    EXPECT_EQ(platform::PortMap::devicePathOf(2), "/dev/ttyS0");
}

TEST_F(EnumeratePortsTest, AdapterKeepsItsNumberAcrossReplugging) {
    sys_.addUart("ttyS0", 4);
    sys_.addUsb("ttyUSB0", kFtdi, kFtdiLink, 1);
    ASSERT_EQ(enumerate().at(1).friendlyName, "FT232R USB UART (ttyUSB0) (COM2)");

    // Unplugged; another adapter takes ttyUSB0 and a new number.
    sys_.unplug("ttyUSB0");
    // It takes the same node ttyUSB0 but a new number, COM3, because numbers follow the stable
    // link, not the node.
    sys_.addUsb("ttyUSB0", kCh340, "usb-1a86_USB_Serial-if00-port0", 2);
    PortList list = enumerate();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].friendlyName, "USB Serial (ttyUSB0) (COM3)");

    // The FTDI adapter comes back behind it as ttyUSB1 with its old number.
    sys_.addUsb("ttyUSB1", kFtdi, kFtdiLink, 1);
    list = enumerate();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].friendlyName, "USB Serial (ttyUSB0) (COM3)");
    EXPECT_EQ(list[2].friendlyName, "FT232R USB UART (ttyUSB1) (COM2)");
    EXPECT_EQ(list[2].devicePath, "/dev/ttyUSB1");

    // A device without a stable name is known by its path.
    sys_.addUsb("ttyACM0", {"2341", "0043", "Uno", "Arduino"}, "", 3);
    // It has no link, so it gets the next number, COM4. It sorts first as ttyACM0.
    EXPECT_EQ(enumerate().at(0).friendlyName, "Uno (ttyACM0) (COM4)");
}

TEST_F(EnumeratePortsTest, ServedVirtualPortsFollowTheMachinesAndDeadOnesAreLeftOut) {
    sys_.addUart("ttyS0", 4);
    testsupport::TempDir pts;
    std::ofstream(pts.path() / "5");
    std::ofstream(pts.path() / "6");
    // Published virtual ports are numbered from 201 and listed after the real devices, under their
    // published names.
    ASSERT_EQ(platform::VirtualPortRegistry::publish("corno", "Virtual Vokara Corno", (pts.path() / "5").string()), 201u);
    ASSERT_EQ(platform::VirtualPortRegistry::publish("alto", "Virtual Vokara Alto", (pts.path() / "6").string()), 202u);
    // A port of a program that is gone, at a path that exists again.
    platform::SettingsStore store;
    const std::string ports = "Software\\Quorvane\\VokaraPro\\Ports";
    store.write(ports, "COM203", platform::StoredValue::fromString("virtual:duo"));
    store.write(ports, "COM203.Path", platform::StoredValue::fromString((pts.path() / "6").string()));
    store.write(ports, "COM203.Name", platform::StoredValue::fromString("Virtual Vokara Duo"));
    // COM203 points at an existing path, yet it is left out of the list because its program is
    // gone.
    store.write(ports, "COM203.Owner", platform::StoredValue::fromString("999999999 1"));

    PortList list = enumerate();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].friendlyName, "Communications Port (ttyS0) (COM1)");
    EXPECT_EQ(list[1], (PortRecord{(pts.path() / "5").string(), "COM201", "Virtual Vokara Corno (COM201)", false,
                                   "Virtual Vokara Corno"}));
    EXPECT_EQ(list[2].friendlyName, "Virtual Vokara Alto (COM202)");

    platform::VirtualPortRegistry::withdraw(201);
    list = enumerate();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].friendlyName, "Virtual Vokara Alto (COM202)");
    // Once withdrawn, port 201 no longer opens the file it was published at.
    EXPECT_NE(platform::PortMap::devicePathOf(201), (pts.path() / "5").string()) << "withdrawn: opens nothing";
    EXPECT_EQ(platform::VirtualPortRegistry::publish("corno", "Virtual Vokara Corno", (pts.path() / "5").string()), 201u)
        << "a key keeps its number";
    // A new key gets 204, since 203 is still held by the stored entry.
    EXPECT_EQ(platform::VirtualPortRegistry::publish("ensa", "Virtual Vokara Ensa", (pts.path() / "5").string()), 204u);
}

TEST_F(EnumeratePortsTest, UnreadableClassDirectoryRaisesItsTextAndKeepsTheVirtualPorts) {
    testsupport::TempDir pts;
    std::ofstream(pts.path() / "1");
    platform::VirtualPortRegistry::publish("corno", "Virtual Vokara Corno", (pts.path() / "1").string());
    const std::string missing = (sys_.classDir() / "missing").string();
    // Points the class directory at a path that does not exist. EnumeratePorts throws with that
    // path in its text, but the list still holds the virtual port and not the stale record.
    setenv("VOKARA_SYSFS_TTY_DIR", missing.c_str(), 1);

    PortList list{PortRecord{"/dev/stale", "COM99", "left over", false, ""}};
    try {
        EnumeratePorts(list);
        FAIL() << "no failure raised";
    } catch (const JException& e) {
        EXPECT_EQ(e.GetText(), "Could not read " + missing + ". (err=2)");
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].friendlyName, "Virtual Vokara Corno (COM201)");
}

// An empty friendly name takes the COM name. An empty description takes the friendly name,
// dropping a final " (COMn)" only when plain text comes before it: "Communications Port (COM1)"
// gives "Communications Port". Text after the suffix, nothing before it, or another parenthesis
// keeps the whole name, and a given description is kept.
TEST(CompletePortRecord, FillsFriendlyNameAndDescription) {
    struct Case {
        PortRecord in;
        std::string friendlyName, description;
    } cases[] = {
        {{"/dev/x", "COM1", "", false, ""}, "COM1", "COM1"},
        {{"", "", "Communications Port (COM1)", false, ""}, "Communications Port (COM1)", "Communications Port"},
        {{"", "", "Modem", false, ""}, "Modem", "Modem"},
        {{"", "", "Port (COM1) extra", false, ""}, "Port (COM1) extra", "Port (COM1) extra"},
        {{"", "", " (COM1)", false, ""}, " (COM1)", " (COM1)"},
        {{"", "", "A (b) (COM2)", false, ""}, "A (b) (COM2)", "A (b) (COM2)"},
        {{"", "", "Port (COM3)", false, "given"}, "Port (COM3)", "given"},
    };
    for (auto& c : cases) {
        PortRecord r = c.in;
        CompletePortRecord(r);
        EXPECT_EQ(r.friendlyName, c.friendlyName);
        EXPECT_EQ(r.description, c.description) << c.in.friendlyName;
    }
}
