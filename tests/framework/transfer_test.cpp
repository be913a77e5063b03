// The bulk transfers of a device page against virtual products on a pty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/button_dv.h"
#include "framework/combo_box_dv_short.h"
#include "framework/edit_dv.h"
#include "framework/edit_dv_num.h"
#include "framework/edit_dv_num_short.h"
#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "sim/fault.h"
#include "sim/parameter_store_product.h"
#include "sim/scripted_product.h"
#include "sim/virtual_device.h"
#include "support/temp_dir.h"
#include "test_page.h"
#include "ui/progress_bar.h"

namespace {

using fwtest::MakeTemplate;
using fwtest::TestPage;
using sim::Bytes;
using ui::Kind;

// Collects the parameter id of each frame with the given code, read little-endian from the first
// two data bytes. A frame starting {0x70, 0x11} gives 0x1170, and frames with fewer than two data
// bytes are skipped.
std::vector<std::uint16_t> IdsOf(const std::vector<sim::Frame>& frames, std::uint8_t code) {
    std::vector<std::uint16_t> ids;
    for (const auto& f : frames)
        if (f.code == code && f.data.size() >= 2) ids.push_back(static_cast<std::uint16_t>(f.data[0] | f.data[1] << 8));
    return ids;
}

// Text values are stored with a terminating zero, so Text("AB") is {'A', 'B', 0}, the form
// compared against after a write.
Bytes Text(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// A page of four bound controls: ids chosen so the registry order differs
// from the id order (1023 and 1040 share bucket 13 ... see RegistryOrder).
class TransferTest : public ::testing::Test {
protected:
    // The steps run in this order: the controls are bound, the page is created, and only then is
    // the virtual device started and the page's port pointed at its pty. This way every Run talks
    // to this fixture's product.
    TransferTest()
        : page(MakeTemplate(9101, {
                                      {Kind::Edit, 1023, ""},
                                      {Kind::CheckBox, 1100, "Hotline"},
                                      {Kind::ComboBox, 1200, "", 0, 0, 0, 0, ui::Style::DropDownList, {"P100", "VOICE", "Q23", "CPC"}},
                                      {Kind::Edit, 70000, ""},
                                  })),
          product(std::make_shared<sim::ParameterStoreProduct>()) {
        page.BindControl(1023, text);
        page.BindControl(1100, check);
        page.BindControl(1200, combo);
        page.BindControl(70000, number);
        page.Create();
        device = std::make_unique<sim::VirtualDevice>(product);
        device->start();
        CDialogP_VK::SetPortOverride(device->portPath());
    }
    // The port override is static, so it is cleared here or the next test would still open this
    // fixture's pty after its device is destroyed.
    ~TransferTest() override { CDialogP_VK::SetPortOverride(std::nullopt); }

    // Runs one bulk transfer the way a page's handler does; returns the failure text.
    std::string Run(bool write, DeviceLink* link = nullptr) {
        EXPECT_TRUE(page.OpenPort(page.GetLocalPort(), 9600));
        std::string failure;
        // Link errors come back as the JException text unchanged, and port errors as the
        // CSerialException message with a "serial: " prefix, so the tests can tell them apart. An
        // empty string means the transfer finished.
        try {
            if (write)
                page.WriteAllControls(&progress, link);
            else
                page.ReadAllControls(&progress, link);
        } catch (const JException& e) {
            failure = e.GetText();
        } catch (const CSerialException& e) {
            failure = "serial: " + e.GetErrorMessage();
        }
        // The port is closed after either outcome, so each loop case below starts from a closed
        // port and an enabled page.
        page.ClosePort();
        return failure;
    }

    // Members are built in declaration order and destroyed in reverse. The config home and front
    // end exist before the constructor creates the page, and the page is destroyed before the
    // controls it binds.
    testsupport::ScopedConfigHome config;
    fwtest::ScopedFrontEnd front;
    CEditDv text;
    CButtonDv check;
    CComboBoxDv_Short combo;
    CEditDv_Num_Short number;
    TestPage page;
    ui::ProgressBar progress;
    std::shared_ptr<sim::ParameterStoreProduct> product;
    std::unique_ptr<sim::VirtualDevice> device;
};

TEST_F(TransferTest, ReadAskesEveryParameterInRegistryOrderAndShowsTheValues) {
    product->set(1023, Text("hello"));
    product->set(1100, {1, 0});
    product->set(1200, {3, 0});
    // Control id 70000 travels as its low 16 bits, 0x1170.
    product->set(0x1170, {0x34, 0x12});

    EXPECT_EQ(Run(false), "");
    EXPECT_EQ(text.GetWindowText(), "hello");
    EXPECT_EQ(check.GetCheck(), 1);
    EXPECT_EQ(combo.GetWindowText(), "CPC");
    EXPECT_EQ(number.GetWindowText(), "4660");

    // The expected order is taken from the page's own registry, masked to 16 bits as on the wire.
    // The test therefore checks that reads follow the registry, which differs from id order here,
    // without fixing that order itself.
    std::vector<std::uint16_t> expected;
    for (auto& [id, control] : page.GetRegisteredControls()) expected.push_back(static_cast<std::uint16_t>(id & 0xFFFF));
    EXPECT_EQ(IdsOf(product->frames(), 0x91), expected);
    EXPECT_EQ(progress.GetUpper(), 4);
    // Starts at 1 and steps once per control; the fourth step passes the top
    // and starts over, as the platform's bar does.
    EXPECT_EQ(progress.GetPos(), 0);
}

// Nothing is stored for 1023, so its answer carries no value and the text set beforehand must
// survive the read while the checkbox still updates.
TEST_F(TransferTest, AnIdOnlyAnswerLeavesTheControlAsItWas) {
    text.SetWindowText("mine");
    product->set(1100, {1, 0});
    EXPECT_EQ(Run(false), "");
    EXPECT_EQ(text.GetWindowText(), "mine");
    EXPECT_EQ(check.GetCheck(), 1);
}

TEST_F(TransferTest, WriteSendsIdAndValueBytesAndSkipsControlsNotToBeSent) {
    text.SetWindowText("AB");
    check.SetCheck(1);
    // A combo box travels as its selected index in two little-endian bytes, so index 2 becomes {2,
    // 0}.
    combo.SetCurSel(2);
    number.SetWindowText("513");
    // Clearing m_bSend leaves the number out of the write: no value reaches 0x1170 and only three
    // 0x90 frames go out.
    number.m_bSend = false;

    EXPECT_EQ(Run(true), "");
    EXPECT_EQ(product->get(1023), Text("AB"));
    EXPECT_EQ(product->get(1100), (Bytes{1, 0}));
    EXPECT_EQ(product->get(1200), (Bytes{2, 0}));
    EXPECT_FALSE(product->get(0x1170));
    EXPECT_EQ(IdsOf(product->frames(), 0x90).size(), 3u);
    // The skipped control still moves the bar: 1 + 4 steps over a range of 4.
    EXPECT_EQ(progress.GetPos(), 0);
}

// A 254-byte value plus its two id bytes would need 256 bytes. The write frame carries 255: the
// two id bytes and the first 253 value bytes, and a read returns those 253.
TEST(TransferLong, AValueOf254BytesGoesOutAsA255BytePayload) {
    testsupport::ScopedConfigHome config;
    fwtest::ScopedFrontEnd front;
    fwtest::RawValue raw;
    TestPage page(MakeTemplate(9104, {{Kind::Edit, 500, ""}}));
    page.BindControl(500, raw);
    page.Create();
    // Each byte equals its index, so the last byte kept shows where the value was cut: 252 is the
    // 253rd.
    for (int i = 0; i < 254; ++i) raw.bytes.push_back(static_cast<std::uint8_t>(i));
    auto product = std::make_shared<sim::ParameterStoreProduct>();
    sim::VirtualDevice device(product);
    device.start();
    CDialogP_VK::SetPortOverride(device.portPath());
    EXPECT_TRUE(page.WriteProduct());
    // Read back: the device holds the 253 bytes that fitted.
    raw.bytes.clear();
    EXPECT_TRUE(page.ReadProduct());
    CDialogP_VK::SetPortOverride(std::nullopt);
    const auto frames = product->frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].data.size(), 255u);
    EXPECT_EQ(frames[0].data[254], 252);
    ASSERT_EQ(raw.bytes.size(), 253u);
    EXPECT_EQ(raw.bytes[252], 252);
    // lastSetFormat starts at 99, so 0 shows that SetData ran with the format the control reports.
    EXPECT_EQ(raw.lastSetFormat, 0u);  // read in the control's own format
}

// Each case injects a fault and expects the link's own error text from Run. It then checks that
// the page is enabled, the port is closed and a fault-free read succeeds, so no failure leaves
// state behind.
TEST_F(TransferTest, LinkErrorsAbortWithTheLinksTextAndKeepWhatWasRead) {
    struct Case {
        const char* fault;
        bool write;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"silent@2", false, "Timeout in waitRead!"},
        {"bad-checksum@2", false, "Checksum error in waitRead!"},
        {"wrong-code@2", true, "Command mismatch waitRead!"},
        {"silent@1", true, "Timeout in waitRead!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Faults and the frame log are cleared first so a leftover from the previous case cannot
        // decide this one.
        device->clearFaults();
        product->clearLog();
        device->addFaultForNext(sim::Fault::parse(c.fault), 4);
        EXPECT_EQ(Run(c.write), c.text);
        EXPECT_TRUE(page.IsWindowEnabled());
        EXPECT_FALSE(page.GetSerialPort().IsOpen());
        // The next operation starts cleanly.
        device->clearFaults();
        EXPECT_EQ(Run(false), "");
    }
}

TEST_F(TransferTest, AHangUpIsAFailureOfThePortNotACrash) {
    device->addFault(sim::Fault::parse("hangup@2"));
    const std::string failure = Run(false);
    // rfind at position 0 is a prefix test, so the hang-up must have surfaced as a
    // CSerialException.
    EXPECT_EQ(failure.rfind("serial: ", 0), 0u) << failure;
    EXPECT_TRUE(page.IsWindowEnabled());
}

TEST_F(TransferTest, ThePageIsDisabledWhileItsPortIsOpenAndOpeningFailsWithAMessage) {
    // While the port is open the page is disabled, so a click on one of its controls is refused.
    ASSERT_TRUE(page.OpenPort(0, 9600));
    EXPECT_FALSE(page.IsWindowEnabled());
    EXPECT_FALSE(page.Click(1100));  // no second operation from the pump
    page.ClosePort();
    EXPECT_TRUE(page.IsWindowEnabled());

    // With a path that cannot be opened, OpenPort returns false after exactly one message box and
    // the page stays enabled. ReadProduct then fails before any frame reaches the product.
    CDialogP_VK::SetPortOverride("/dev/nonexistent-port");
    EXPECT_FALSE(page.OpenPort(0, 9600));
    ASSERT_EQ(front.fe.messageBoxes().size(), 1u);
    EXPECT_EQ(front.fe.messageBoxes()[0].request.text.rfind("Could not open serial port!\n", 0), 0u);
    EXPECT_TRUE(page.IsWindowEnabled());
    EXPECT_FALSE(page.ReadProduct());
    EXPECT_TRUE(product->frames().empty());
}

TEST_F(TransferTest, ReadProductShowsAFailureInOneMessageBox) {
    device->addFault(sim::Fault::parse("silent"));
    // ReadProduct reports the link's error in a single message box instead of throwing. Once the
    // fault is cleared, WriteProduct succeeds and leaves the port closed.
    EXPECT_FALSE(page.ReadProduct());
    ASSERT_EQ(front.fe.messageBoxes().size(), 1u);
    EXPECT_EQ(front.fe.messageBoxes()[0].request.text, "Timeout in waitRead!");
    device->clearFaults();
    EXPECT_TRUE(page.WriteProduct());
    EXPECT_FALSE(page.GetSerialPort().IsOpen());
}

// Answers that name another id, from a product that gets ids wrong.
TEST(TransferWrongId, BothDirectionsReportTheirOwnText) {
    testsupport::ScopedConfigHome config;
    fwtest::ScopedFrontEnd front;
    CEditDv edit;
    TestPage page(MakeTemplate(9102, {{Kind::Edit, 1023, ""}}));
    page.BindControl(1023, edit);
    page.Create();
    auto product = std::make_shared<sim::ScriptedProduct>();
    // Every read is answered with id 7 and the value "x", and every write with id 0x03FE (1022)
    // instead of 1023. Each operation fails with its own message, and the edit never receives the
    // "x".
    product->on(sim::ScriptedProduct::Match::anyWith(0x91), sim::Reply{sim::ReplyChunk::longFrame(0x91, Bytes{7, 0, 'x', 0})});
    product->on(sim::ScriptedProduct::Match::anyWith(0x90), sim::Reply{sim::ReplyChunk::longFrame(0x90, Bytes{0xFE, 3})});
    sim::VirtualDevice device(product);
    device.start();
    CDialogP_VK::SetPortOverride(device.portPath());
    EXPECT_FALSE(page.ReadProduct());
    EXPECT_FALSE(page.WriteProduct());
    CDialogP_VK::SetPortOverride(std::nullopt);
    ASSERT_EQ(front.fe.messageBoxes().size(), 2u);
    EXPECT_EQ(front.fe.messageBoxes()[0].request.text, "Device responded with invalid ID 7");
    EXPECT_EQ(front.fe.messageBoxes()[1].request.text, "VKSendControls : Bad control id");
    EXPECT_EQ(edit.GetWindowText(), "");
}

TEST(TransferEmpty, APageWithoutControlsSendsNothing) {
    testsupport::ScopedConfigHome config;
    fwtest::ScopedFrontEnd front;
    // The only control is a static text, so nothing is registered: both transfers leave the bar's
    // range at 0 to 0 and send no frame.
    TestPage page(MakeTemplate(9103, {{Kind::StaticText, ui::IDC_STATIC, "nothing"}}));
    page.Create();
    auto product = std::make_shared<sim::ParameterStoreProduct>();
    sim::VirtualDevice device(product);
    device.start();
    CDialogP_VK::SetPortOverride(device.portPath());
    ui::ProgressBar progress;
    progress.SetPos(50);
    ASSERT_TRUE(page.OpenPort(0, 9600));
    page.ReadAllControls(&progress, nullptr);
    EXPECT_EQ(progress.GetUpper(), 0);
    page.WriteAllControls(&progress, nullptr);
    page.ClosePort();
    CDialogP_VK::SetPortOverride(std::nullopt);
    EXPECT_EQ(progress.GetLower(), 0);
    EXPECT_EQ(progress.GetUpper(), 0);
    EXPECT_TRUE(product->frames().empty());
}

}  // namespace

namespace {

TEST(TransferNormalize, EveryReadValueIsNormalized) {
    testsupport::ScopedConfigHome config;
    fwtest::ScopedFrontEnd front;
    CEditDv_Num num;
    num.SetDigits(3);
    num.SetMaximum(500);
    TestPage page(fwtest::MakeTemplate(9105, {{ui::Kind::Edit, 1, ""}, {ui::Kind::Edit, 2, ""}}));
    CEditDv_Num other;
    other.SetMaximum(500);
    page.BindControl(1, num);
    page.BindControl(2, other);
    page.Create();
    // Read values pass through each control's own rules: "7" with three digits becomes "007", and
    // "999" above a maximum of 500 becomes "500".
    auto product = std::make_shared<sim::ParameterStoreProduct>(
        sim::ParameterStoreProduct::Parameters{{1, {'7', 0}}, {2, {'9', '9', '9', 0}}});
    sim::VirtualDevice device(product);
    device.start();
    CDialogP_VK::SetPortOverride(device.portPath());
    EXPECT_TRUE(page.ReadProduct());
    CDialogP_VK::SetPortOverride(std::nullopt);
    EXPECT_EQ(num.GetWindowText(), "007");
    EXPECT_EQ(other.GetWindowText(), "500");
}

}  // namespace
