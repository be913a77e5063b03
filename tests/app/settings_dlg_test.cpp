/*
 * Checks the settings page's two port lists, filled from fake sysfs serial devices and virtual
 * products. The choice is kept in four stored values: LocalPortStr and RemotePortStr hold an
 * entry's text, and LocalPortDw and RemotePortDw hold its COM number. On creation and on each
 * show, the page selects the entry whose text begins with the stored text, ignoring case. Failing
 * that, it uses the stored number, then its own pick, and writes back only what it had to choose.
 * ParsePortNumber takes the number from an entry's text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "framework/registry_value.h"
#include "app/settings_dlg.h"
#include "link/device_link.h"
#include "link/fake_sysfs.h"
#include "link/serial_exception.h"
#include "link/serial_port.h"
#include "platform/settings_store.h"
#include "sim/scripted_product.h"
#include "sim/virtual_port_set.h"
#include "support/temp_dir.h"
#include "ui/headless_front_end.h"

using Type = CRegistryValue::Type;

namespace {

// Identity of an FTDI USB serial adapter; the page lists it under its product string.
const linktest::FakeSysfs::Usb kFtdi{"0403", "6001", "FT232R USB UART", "FTDI"};
// Entry texts give a description, then the tty name and the COM number, each in parentheses.
const std::string kS0 = "Communications Port (ttyS0) (COM1)";
const std::string kUsb0 = "FT232R USB UART (ttyUSB0) (COM2)";

class SettingsDlgTest : public ::testing::Test {
protected:
    void SetUp() override { ui::FrontEnd::install(&frontEnd); }
    void TearDown() override { ui::FrontEnd::install(nullptr); }

    // ttyS0 and an FTDI adapter: COM1 and COM2 on a fresh store.
    void twoPorts() {
        // A UART given 0 instead of 4 is left out of the lists, as the test with ttyS1 shows.
        sys.addUart("ttyS0", 4);
        sys.addUsb("ttyUSB0", kFtdi);
    }

    static std::vector<std::string> entries(const ui::ComboBox& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetLBText(i));
        return texts;
    }
    static std::optional<std::string> text(const char* name) {
        CRegistryValue value(name, Type::String);
        // A missing value gives nullopt, which tells it apart from a stored empty string.
        if (!value.Exists()) return std::nullopt;
        std::string t;
        value.ReadString(t);
        return t;
    }
    static std::optional<std::uint32_t> number(const char* name) {
        std::uint32_t n = 0;
        // Returns nullopt when the value cannot be read as a number.
        if (!CRegistryValue(name, Type::Dword).ReadDword(n)) return std::nullopt;
        return n;
    }
    static void store(const char* name, const std::string& t) { CRegistryValue(name, Type::String).WriteString(t); }
    static void store(const char* name, std::uint32_t n) { CRegistryValue(name, Type::Dword).WriteDword(n); }

    ui::ComboBox& local() { return page.Item<ui::ComboBox>(CSettingsDlg::IDC_LOCAL); }
    ui::ComboBox& remote() { return page.Item<ui::ComboBox>(CSettingsDlg::IDC_REMOTE); }

    testsupport::ScopedConfigHome config;
    linktest::FakeSysfs sys;
    ui::HeadlessFrontEnd frontEnd;
    CSettingsDlg page;
};

}  // namespace

// A first start takes the USB adapter over a built-in UART listed before it,
// and stores its number but no text.
TEST_F(SettingsDlgTest, FirstStartSelectsTheAdapterAndStoresItsNumberButNoText) {
    twoPorts();
    ASSERT_TRUE(page.Create());
    EXPECT_EQ(entries(local()), (std::vector<std::string>{kS0, kUsb0}));
    EXPECT_EQ(entries(remote()), entries(local()));
    EXPECT_EQ(local().GetCurSel(), 1);
    EXPECT_EQ(remote().GetCurSel(), 1);
    // The numbers are written on Create, before the page is shown.
    EXPECT_EQ(number("LocalPortDw"), 2u);
    EXPECT_EQ(number("RemotePortDw"), 2u);
    page.ShowWindow(true);
    // Showing the page still writes no text.
    EXPECT_EQ(text("LocalPortStr"), std::nullopt);
    EXPECT_EQ(text("RemotePortStr"), std::nullopt);
    EXPECT_EQ(page.GetDlgItem(CSettingsDlg::IDC_HEADING)->GetFontWeight(), 400);
    EXPECT_EQ(page.GetProductName(), "Settings");
    EXPECT_TRUE(frontEnd.messageBoxes().empty());
}

// Without an adapter a newcomer starts on the virtual products, not on a
// UART that may not be there.
TEST_F(SettingsDlgTest, FirstStartWithoutAnAdapterSelectsAVirtualProduct) {
    sys.addUart("ttyS0", 4);
    sim::VirtualPortSet virtualPorts;
    virtualPorts.add("alto", "Virtual Vokara Alto", std::make_shared<sim::ScriptedProduct>());
    ASSERT_TRUE(page.Create());
    // Virtual products are numbered from COM201 and listed after the real ports.
    EXPECT_EQ(entries(local()), (std::vector<std::string>{kS0, "Virtual Vokara Alto (COM201)"}));
    EXPECT_EQ(local().GetCurSel(), 1);
    EXPECT_EQ(number("LocalPortDw"), 201u);
    // The page is torn down here while virtualPorts, a local, is still alive.
    page.DestroyWindow();
}

TEST_F(SettingsDlgTest, PickingAnEntryStoresItsTextAndNumber) {
    // The adapter has been COM12 since an earlier run.
    platform::SettingsStore().write("Software\\Quorvane\\VokaraPro\\Ports", "COM12",
                                    platform::StoredValue::fromString("/dev/ttyUSB0"));
    twoPorts();
    ASSERT_TRUE(page.Create());
    page.ShowWindow(true);
    ASSERT_TRUE(page.SelectItem(CSettingsDlg::IDC_LOCAL, 1));
    EXPECT_EQ(text("LocalPortStr"), "FT232R USB UART (ttyUSB0) (COM12)");
    EXPECT_EQ(number("LocalPortDw"), 12u);
    EXPECT_EQ(number("RemotePortDw"), 12u) << "the other list keeps its own (the adapter, from the first start)";
    EXPECT_EQ(text("RemotePortStr"), std::nullopt);

    ASSERT_TRUE(page.SelectItem(CSettingsDlg::IDC_REMOTE, 0));
    EXPECT_EQ(text("RemotePortStr"), kS0);
    EXPECT_EQ(number("RemotePortDw"), 1u);
}

TEST_F(SettingsDlgTest, StoredTextsSelectByPrefixIgnoringCaseAndStaleOnesAreReplaced) {
    twoPorts();
    // A lower-case fragment of the adapter's text selects the adapter. A text no entry begins with
    // is replaced by the first entry's text and number.
    store("LocalPortStr", "ft232r usb");
    store("LocalPortDw", 2u);
    store("RemotePortStr", "Gone Adapter (ttyUSB7) (COM7)");
    store("RemotePortDw", 7u);
    ASSERT_TRUE(page.Create());
    EXPECT_EQ(local().GetCurSel(), 1);
    EXPECT_EQ(text("LocalPortStr"), "ft232r usb") << "a match leaves the stored text alone";
    EXPECT_EQ(number("LocalPortDw"), 2u);
    EXPECT_EQ(remote().GetCurSel(), 0);
    EXPECT_EQ(text("RemotePortStr"), kS0);
    EXPECT_EQ(number("RemotePortDw"), 1u);
}

TEST_F(SettingsDlgTest, ShowingThePageAppliesTheStoredTextsAgain) {
    twoPorts();
    ASSERT_TRUE(page.Create());
    page.ShowWindow(true);
    page.ShowWindow(false);
    // Another instance picked the adapter meanwhile.
    store("LocalPortStr", kUsb0);
    store("LocalPortDw", 2u);
    page.ShowWindow(true);
    // The remote list, which still holds only the number from the first start, keeps the adapter
    // too.
    EXPECT_EQ(local().GetCurSel(), 1);
    EXPECT_EQ(remote().GetCurSel(), 1);

    // A stored text no entry begins with is replaced by what the list shows.
    page.ShowWindow(false);
    store("LocalPortStr", "Unplugged (ttyACM3) (COM9)");
    page.ShowWindow(true);
    // The earlier selection stays, and its text and number are written back.
    EXPECT_EQ(local().GetCurSel(), 1);
    EXPECT_EQ(text("LocalPortStr"), kUsb0);
    EXPECT_EQ(number("LocalPortDw"), 2u);
}

// Nothing picked yet: the list shows the port the pages open, not merely the first.
TEST_F(SettingsDlgTest, WithoutAStoredTextTheStoredNumbersEntryIsShown) {
    twoPorts();
    store("LocalPortDw", 2u);  // set before the adapter was first in the list
    store("RemotePortDw", 9u);  // a port that is gone
    ASSERT_TRUE(page.Create());
    // A number that matches selects its entry and writes nothing. A number with no entry selects
    // index 0 and stores that entry's text and number.
    EXPECT_EQ(local().GetCurSel(), 1);
    EXPECT_EQ(text("LocalPortStr"), std::nullopt);
    EXPECT_EQ(number("LocalPortDw"), 2u);
    EXPECT_EQ(remote().GetCurSel(), 0);
    EXPECT_EQ(text("RemotePortStr"), kS0);
    EXPECT_EQ(number("RemotePortDw"), 1u);
}

TEST_F(SettingsDlgTest, WithNoUsablePortTheListsAreEmptyAndTheStoredPortIsNone) {
    store("LocalPortStr", "FT232R USB UART (ttyUSB0) (COM3)");
    store("LocalPortDw", 3u);
    sys.addUart("ttyS1", 0);
    // ttyS1 is given 0, so no entry remains, and the stored local choice is overwritten.
    ASSERT_TRUE(page.Create());
    EXPECT_EQ(local().GetCount(), 0);
    EXPECT_EQ(remote().GetCount(), 0);
    EXPECT_EQ(CSettingsDlg::ParsePortNumber(local()), 0u);
    EXPECT_EQ(number("LocalPortDw"), 0u);
    EXPECT_EQ(number("RemotePortDw"), 0u);
    // Both texts now exist but are empty, unlike the nullopt of a fresh store.
    EXPECT_EQ(text("LocalPortStr"), "");
    EXPECT_EQ(text("RemotePortStr"), "");
    CSerialPort port;
    // Port 0, the stored value for no port, cannot be opened.
    EXPECT_THROW(port.Open(0, 9600), CSerialException);
    EXPECT_TRUE(frontEnd.messageBoxes().empty());
}

TEST_F(SettingsDlgTest, FailuresAreShownOnceAndThePartialListKept) {
    sim::VirtualPortSet virtualPorts;
    virtualPorts.add("corno", "Virtual Vokara Corno", std::make_shared<sim::ScriptedProduct>());
    const std::string missing = (sys.classDir() / "gone").string();
    // Points the tty listing at a directory that does not exist. The page reports the failed read
    // in one box and still lists the virtual product.
    setenv("VOKARA_SYSFS_TTY_DIR", missing.c_str(), 1);
    ASSERT_TRUE(page.Create());
    ASSERT_EQ(frontEnd.messageBoxes().size(), 1u);
    EXPECT_EQ(frontEnd.messageBoxes()[0].request.text, "Could not read " + missing + ". (err=2)");
    EXPECT_EQ(entries(local()), std::vector<std::string>{"Virtual Vokara Corno (COM201)"});
    EXPECT_EQ(number("LocalPortDw"), 201u);
}

TEST_F(SettingsDlgTest, AStoreThatCannotBeWrittenIsReportedOnce) {
    twoPorts();
    testsupport::TempDir dir;
    // Creates an empty regular file, so no path below it, such as the config home set next, can
    // become a directory.
    std::ofstream(dir.path() / "file");
    setenv("XDG_CONFIG_HOME", (dir.path() / "file" / "config").c_str(), 1);
    ASSERT_TRUE(page.Create());
    // Create writes two numbers, yet only one box is shown.
    ASSERT_EQ(frontEnd.messageBoxes().size(), 1u);
    EXPECT_EQ(frontEnd.messageBoxes()[0].request.text, "Registry : Failed to create value name");
    EXPECT_EQ(local().GetCount(), 2) << "the ports are listed all the same";
    ASSERT_TRUE(page.SelectItem(CSettingsDlg::IDC_LOCAL, 1));
    // A later write that fails shows a box of its own.
    EXPECT_EQ(frontEnd.messageBoxes().size(), 2u);
}

TEST(SettingsDlgParse, PortNumberFollowsComInParentheses) {
    // Only upper-case COM followed by digits counts, and leading zeros are allowed. The largest
    // accepted value is 4294967295, the 32-bit maximum; one more gives 0, as does any text without
    // a match.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"FT232R USB UART (ttyUSB0) (COM12)", 12}, {"Communications Port (COM1)", 1},
        {"Virtual Vokara Corno (COM201)", 201},     {"(COM007)", 7},
        {"Port (ttyS0)", 0},                        {"Port (com3)", 0},
        {"Port (COM)", 0},                          {"(COM4294967295)", 4294967295u},
        {"(COM4294967296)", 0},                     {"", 0},
    };
    for (const auto& [text, n] : cases) EXPECT_EQ(CSettingsDlg::ParsePortNumber(text), n) << text;
}

// What a page does at each operation: read "LocalPortDw", open that port,
// talk to the product. Here the port picked is a virtual product's.
TEST_F(SettingsDlgTest, APageTalksToTheVirtualProductPickedHere) {
    sim::VirtualPortSet virtualPorts;
    auto alto = std::make_shared<sim::ScriptedProduct>();
    auto corno = std::make_shared<sim::ScriptedProduct>();
    // Each product answers command 27 with a different short frame, so the reply shows which
    // product the port reached.
    alto->on(sim::ScriptedProduct::Match::anyWith(27), sim::Reply{sim::ReplyChunk::shortFrame(27, 0x0011)});
    corno->on(sim::ScriptedProduct::Match::anyWith(27), sim::Reply{sim::ReplyChunk::shortFrame(27, 0x0031)});
    virtualPorts.add("alto", "Virtual Vokara Alto", alto);
    virtualPorts.add("corno", "Virtual Vokara Corno", corno);
    sys.addUart("ttyS0", 4);

    ASSERT_TRUE(page.Create());
    page.ShowWindow(true);
    ASSERT_EQ(entries(local()), (std::vector<std::string>{kS0, "Virtual Vokara Alto (COM201)",
                                                          "Virtual Vokara Corno (COM202)"}));
    // Entry 2 is the Corno, at COM202.
    ASSERT_TRUE(page.SelectItem(CSettingsDlg::IDC_LOCAL, 2));

    std::uint32_t n = 0;
    ASSERT_TRUE(CRegistryValue("LocalPortDw", Type::Dword).ReadDword(n));
    CSerialPort port;
    // The page stored 202, and opening that number reaches the Corno at 9600 baud while the Alto
    // receives nothing.
    port.Open(static_cast<int>(n), 9600);
    DeviceLink link(&port);
    EXPECT_EQ(link.sendCommand(27, 0, 1000), 0x0031);
    port.Close();
    ASSERT_EQ(corno->received().size(), 1u);
    EXPECT_EQ(corno->received()[0].line.baud, 9600u);
    EXPECT_TRUE(alto->received().empty());
}

// While shown, the page follows an adapter plugged in and out: its node
// appearing in /dev wakes the page (no polling); the user's choice stays
// stored while its port is away and is selected again when it is back.
TEST_F(SettingsDlgTest, ShownPageFollowsAdaptersPluggedInAndOut) {
    // The device directory is two levels above the fake by-id directory, and nodes created in it
    // are what the shown page watches.
    const std::filesystem::path dev = sys.byIdDir().parent_path().parent_path();
    setenv("VOKARA_DEV_DIR", dev.c_str(), 1);
    sys.addUart("ttyS0", 4);
    ASSERT_TRUE(page.Create());
    page.ShowWindow(true);
    ASSERT_EQ(entries(local()), std::vector<std::string>{kS0});

    sys.addUsb("ttyUSB0", kFtdi);
    // A new node in the device directory, followed by a pump of events, makes the page list the
    // adapter.
    std::ofstream(dev / "ttyUSB0").put('x');
    frontEnd.pumpEvents();
    EXPECT_EQ(entries(local()), (std::vector<std::string>{kS0, kUsb0}));
    ASSERT_TRUE(page.SelectItem(CSettingsDlg::IDC_LOCAL, 1));

    sys.unplug("ttyUSB0");
    std::filesystem::remove(dev / "ttyUSB0");
    frontEnd.pumpEvents();
    EXPECT_EQ(entries(local()), std::vector<std::string>{kS0});
    // No entry is selected while the chosen port is away.
    EXPECT_EQ(local().GetCurSel(), -1);
    EXPECT_EQ(text("LocalPortStr"), kUsb0) << "the choice waits for its adapter";

    sys.addUsb("ttyUSB0", kFtdi);
    std::ofstream(dev / "ttyUSB0").put('x');
    frontEnd.pumpEvents();
    // Once the adapter is back in the list, the stored text selects it again.
    EXPECT_EQ(local().GetCurSel(), 1);

    // Hidden, it no longer watches.
    page.ShowWindow(false);
    sys.unplug("ttyUSB0");
    std::filesystem::remove(dev / "ttyUSB0");
    frontEnd.pumpEvents();
    // The list still shows the adapter, because the hidden page ignored the removal.
    EXPECT_EQ(local().GetCount(), 2);
    page.DestroyWindow();
    // The variable is cleared so later tests in the process do not see this device directory.
    unsetenv("VOKARA_DEV_DIR");
}
