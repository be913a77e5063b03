#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/port_map.h"
#include "platform/settings_store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using platform::PortMap;

namespace {

// A fake /dev: device nodes as plain files and a by-id directory of links,
// which the port map is pointed at through VOKARA_SERIAL_BY_ID_DIR.
class PortMapTest : public ::testing::Test {
protected:
    PortMapTest() {
        fs::create_directories(byId());
        for (const char* node : {"ttyUSB0", "ttyUSB1", "ttyS0"}) std::ofstream(dev() / node);
        setenv("VOKARA_SERIAL_BY_ID_DIR", byId().c_str(), 1);
    }
    ~PortMapTest() override { unsetenv("VOKARA_SERIAL_BY_ID_DIR"); }

    fs::path dev() const { return fs::canonical(fakeDev_.path()); }
    fs::path byId() const { return dev() / "serial" / "by-id"; }
    std::string node(const char* name) const { return (dev() / name).string(); }
    // Plugs the adapter called name in so that it appears as node.
    std::string plug(const char* name, const char* nodeName) {
        fs::path link = byId() / name;
        fs::remove(link);
        fs::create_symlink(fs::path("../..") / nodeName, link);
        return link.string();
    }

    testsupport::ScopedConfigHome home_;
    testsupport::TempDir fakeDev_;
};

}  // namespace

TEST_F(PortMapTest, NumbersPersistAndTheLowestFreeIsTaken) {
    EXPECT_EQ(PortMap::numberFor(node("ttyS0"), node("ttyS0")), 1u);
    std::string ftdi = plug("usb-FTDI_A1", "ttyUSB0");
    EXPECT_EQ(PortMap::numberFor(ftdi, node("ttyUSB0")), 2u);
    EXPECT_EQ(PortMap::numberFor(node("ttyS0"), node("ttyS0")), 1u);
    EXPECT_EQ(PortMap::numberFor(ftdi, node("ttyUSB0")), 2u);
    EXPECT_EQ(PortMap::numberFor("", node("ttyS0")), 1u) << "no stable name: the path is the name";
    EXPECT_EQ(PortMap::numberFor("", ""), 0u);

    // Another instance wrote COM1..COM2 and COM4: the next new device gets 3.
    platform::SettingsStore().write("Software\\Quorvane\\VokaraPro\\Ports", "COM4",
                                    platform::StoredValue::fromString("/dev/ttyACM0"));
    EXPECT_EQ(PortMap::numberFor("/dev/ttyACM1", "/dev/ttyACM1"), 3u);
    EXPECT_EQ(PortMap::numberFor("/dev/ttyACM2", "/dev/ttyACM2"), 5u);
    EXPECT_EQ(PortMap::devicePathOf(4), "/dev/ttyACM0") << "no path stored: the stable name is the path";

    // A device seen at a new path keeps its number and its new path is stored.
    EXPECT_EQ(PortMap::numberFor("/dev/ttyACM1", "/dev/ttyACM9"), 3u);
    EXPECT_EQ(PortMap::devicePathOf(3), "/dev/ttyACM9");
    EXPECT_EQ(PortMap::devicePathOf(1), node("ttyS0"));
    EXPECT_EQ(PortMap::devicePathOf(6), std::nullopt);
    EXPECT_EQ(PortMap::devicePathOf(0), std::nullopt);
}

// The store's value names are case-blind, as in any registry file a user may
// have edited: "com7" and "COM7.PaTh" are COM7 and its path, and a new path
// replaces the old one rather than hiding behind it.
TEST_F(PortMapTest, ValueNamesInAnyCase) {
    const char* ports = "Software\\Quorvane\\VokaraPro\\Ports";
    platform::SettingsStore().write(ports, "com7", platform::StoredValue::fromString("/dev/ttyACM7"));
    platform::SettingsStore().write(ports, "COM7.PaTh", platform::StoredValue::fromString("/dev/ttyUSB3"));
    EXPECT_EQ(PortMap::devicePathOf(7), "/dev/ttyUSB3");
    EXPECT_EQ(PortMap::numberFor("/dev/ttyACM7", "/dev/ttyUSB7"), 7u);
    EXPECT_EQ(PortMap::devicePathOf(7), "/dev/ttyUSB7");
}

TEST_F(PortMapTest, StableLinkFollowsTheDeviceAcrossReplugging) {
    std::string ftdi = plug("usb-FTDI_A1", "ttyUSB0");
    unsigned n = PortMap::numberFor(ftdi, node("ttyUSB0"));
    EXPECT_EQ(PortMap::devicePathOf(n), node("ttyUSB0"));

    plug("usb-FTDI_A1", "ttyUSB1");
    EXPECT_EQ(PortMap::devicePathOf(n), node("ttyUSB1"));

    // Unplugged: the last path is still worth a try while nothing else holds it...
    fs::remove(ftdi);
    EXPECT_EQ(PortMap::devicePathOf(n), node("ttyUSB0"));
    // ...but not once another adapter has taken it: that is another product.
    plug("usb-Prolific_B2", "ttyUSB0");
    EXPECT_EQ(PortMap::devicePathOf(n), std::nullopt);
}

TEST_F(PortMapTest, ResolvesUserText) {
    PortMap::numberFor(node("ttyS0"), node("ttyS0"));
    PortMap::numberFor(node("ttyUSB0"), node("ttyUSB0"));
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"COM2", node("ttyUSB0")}, {"com1", node("ttyS0")},   {"Com2", node("ttyUSB0")},
        {"/dev/pts/7", "/dev/pts/7"}, {"COM3", std::nullopt}, {"COM0", std::nullopt},
        {"COM", std::nullopt},     {"COM2x", std::nullopt},   {"COM-1", std::nullopt},
        {"ttyS0", std::nullopt},   {"", std::nullopt},        {"COM99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(PortMap::resolve(text), expected) << text;
}

TEST_F(PortMapTest, UnwritableStoreStillGivesDistinctNumbers) {
    std::ofstream(home_.path() / "blocker");
    setenv("XDG_CONFIG_HOME", (home_.path() / "blocker").c_str(), 1);
    unsigned a = PortMap::numberFor("/dev/ttyX0", "/dev/ttyX0");
    unsigned b = PortMap::numberFor("/dev/ttyX1", "/dev/ttyX1");
    EXPECT_NE(a, b);
    EXPECT_EQ(PortMap::numberFor("/dev/ttyX0", "/dev/ttyX0"), a);
    EXPECT_EQ(PortMap::devicePathOf(b), "/dev/ttyX1");
}
