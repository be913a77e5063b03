// The virtual Ensa over a pseudo-terminal, through the program's own link.
#include "phones/virtual_ensa.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_port.h"
#include "sim/fault.h"
#include "sim/virtual_device.h"

namespace {

using namespace ensa;
using sim::VirtualEnsa;

constexpr std::uint32_t kQuietMs = 100;  // how long a test listens for an answer that must not come

// The constructor starts the device and opens its port at kBaud. product stays shared with the
// device so tests can load a configuration into it and afterwards inspect what it stored, counted
// or received.
class VirtualEnsaTest : public ::testing::Test {
protected:
    // product is declared before device, so it is initialised first and is valid when device takes
    // it.
    VirtualEnsaTest() : product(std::make_shared<VirtualEnsa>()), device(product) {
        device.start();
        Open(kBaud);
    }
    // Kept separate from the constructor so a test can close the port and reopen it at another
    // baud rate.
    void Open(std::uint32_t baud) {
        port.OpenPath(device.portPath(), baud);
        port.SetReadTimeoutsImmediate();
        port.SetWriteTimeoutsBlocking();
        link.SetPort(&port);
    }

    // The item index goes in the high byte, so n = 9 sends 0x0900.
    std::uint16_t Ask(std::uint8_t cmd, int n) {
        return link.sendCommand(cmd, static_cast<std::uint16_t>(n << 8), kReadTimeoutMs);
    }
    // Reads the reply without a checksum test. The high byte of the header is the number of value
    // bytes that follow the two header bytes, and ValueFromBytes turns them into the number.
    std::uint32_t ReadValue(int n) {
        const std::uint8_t request[1] = {static_cast<std::uint8_t>(n)};
        link.sendMessage(kCmdReadValue, request, 1);
        const std::uint16_t header = link.readReplyUnchecked(kReadValueIdleMs, kReplyReadValue, buffer);
        return ValueFromBytes(std::span(buffer + 2, header >> 8));
    }
    // Used for commands whose data do not fit in one word. Tests that expect silence pass kQuietMs
    // instead of the default write timeout.
    std::uint16_t Send(std::uint8_t cmd, std::vector<std::uint8_t> data, std::uint8_t reply,
                       std::uint32_t timeout = kWriteTimeoutMs) {
        link.sendMessage(cmd, data.data(), static_cast<std::uint8_t>(data.size()));
        return link.readShortReply(timeout, reply);
    }
    // The link's failure text, or empty when f went through.
    static std::string FailureOf(const std::function<void()>& f) {
        // Only JException is caught, so any other exception still ends the test as an error.
        try {
            f();
        } catch (const JException& e) {
            return e.GetText();
        }
        return "";
    }

    std::shared_ptr<VirtualEnsa> product;
    sim::VirtualDevice device;
    CSerialPort port;
    DeviceLink link;
    // Zero-initialised and sized to the largest frame, since ReadValue copies whole replies into
    // it.
    std::uint8_t buffer[DeviceLink::kMaxFrameSize]{};
};

TEST_F(VirtualEnsaTest, AnswersEveryReadWithItsSettings) {
    // Starts from the factory settings and changes one whole item, one value and one summary, so
    // every reply must come from the loaded configuration rather than from defaults.
    VirtualEnsa::Configuration c = VirtualEnsa::factoryConfiguration();
    c.items[3] = {kContactNc, kUnitCounts, 0x01020304, Code{'Q', 250}};
    // The largest 32-bit value checks that no byte is lost on the way back.
    c.items[11].value = 0xFFFFFFFF;
    c.summaries[2] = {kSummaryInput7, kSummarySafety};
    product->setConfiguration(c);

    EXPECT_EQ(link.sendCommand(kCmdSoftwareVersion, 0, kVersionTimeoutMs), VirtualEnsa::kSoftwareVersion);
    EXPECT_EQ(link.sendCommand(kCmdHardwareVersion, 0, kVersionTimeoutMs), VirtualEnsa::kHardwareVersion);
    EXPECT_EQ(link.sendCommand(kCmdSoftwareDate, 0, kVersionTimeoutMs), VirtualEnsa::kSoftwareDate);
    // A contact reply carries the contact in the high byte and zero in the low byte.
    for (int n = 0; n < kContactItems; ++n) EXPECT_EQ(Ask(kCmdReadContact, n), c.items[n].contact << 8) << n;
    for (int n : kValueItems) {
        EXPECT_EQ(ReadValue(n), c.items[n].value) << n;
        EXPECT_EQ(Ask(kCmdReadUnit, n), c.items[n].unitCode << 8) << n;
    }
    for (int n = 0; n < kItemCount; ++n)
        EXPECT_EQ(Ask(kCmdReadCode, n), c.items[n].code.letter << 8 | c.items[n].code.number) << n;
    for (int k = 0; k < kSummaryCount; ++k)
        EXPECT_EQ(Ask(kCmdReadSummary, k), c.summaries[k].first << 8 | c.summaries[k].second) << k;
}

TEST_F(VirtualEnsaTest, StoresEveryWriteAndConfirmsIt) {
    EXPECT_EQ(link.sendCommand(kCmdWriteContact, 0x0801, kWriteTimeoutMs), 0x0801);
    EXPECT_EQ(link.sendCommand(kCmdWriteUnit, 0x0C01, kWriteTimeoutMs), 0x0C01);
    // The four value bytes are big-endian: 0x00015180 is 86400, which ReadValue later returns. The
    // reply carries item 12 in its high byte.
    EXPECT_EQ(Send(kCmdWriteValue, {12, 0x00, 0x01, 0x51, 0x80}, kReplyWriteValue), 12 << 8);
    EXPECT_EQ(Send(kCmdWriteCode, {kDeactivation, 'D', 7}, kReplyWriteCode), kDeactivation << 8);
    EXPECT_EQ(Send(kCmdWriteSummary, {1, kSummaryDoor, kSummaryInput7}, kReplyWriteSummary), 1 << 8);
    // Timeout 0 and an ignored result: the closing command is only sent here, and its effect is
    // checked after the next read.
    link.sendCommand(kCmdClose, 0, 0);

    VirtualEnsa::Configuration expected = VirtualEnsa::factoryConfiguration();
    expected.items[kSafetyCircuit].contact = kContactNc;
    expected.items[12].unitCode = kUnitCounts;
    expected.items[12].value = 86400;
    expected.items[kDeactivation].code = Code{'D', 7};
    expected.summaries[1] = {kSummaryDoor, kSummaryInput7};
    EXPECT_EQ(ReadValue(12), 86400u);  // also waits until the closing command is through
    EXPECT_EQ(product->configuration(), expected);
    EXPECT_EQ(product->closings(), 1);
    // The last frame the product recorded is the value read, so the closing frame was handled
    // before it.
    EXPECT_EQ(product->frames().back().code, kCmdReadValue);
}

TEST_F(VirtualEnsaTest, LeavesUnansweredWhatItDoesNotHold) {
    const struct {
        const char* what;
        std::function<void()> request;
    } cases[] = {
        {"contact of the deactivation item", [&] { link.sendCommand(kCmdReadContact, 9 << 8, kQuietMs); }},
        {"unit of the deactivation item", [&] { link.sendCommand(kCmdReadUnit, 9 << 8, kQuietMs); }},
        {"code of item 13", [&] { link.sendCommand(kCmdReadCode, 13 << 8, kQuietMs); }},
        {"summary 3", [&] { link.sendCommand(kCmdReadSummary, 3 << 8, kQuietMs); }},
        {"contact index 2", [&] { link.sendCommand(kCmdWriteContact, 0x0002, kQuietMs); }},
        {"unit code 4", [&] { link.sendCommand(kCmdWriteUnit, 0x0004, kQuietMs); }},
        {"value of the deactivation item", [&] { Send(kCmdWriteValue, {9, 0, 0, 0, 1}, kReplyWriteValue, kQuietMs); }},
        {"short value", [&] { Send(kCmdWriteValue, {0, 0, 1}, kReplyWriteValue, kQuietMs); }},
        {"summary input 10", [&] { Send(kCmdWriteSummary, {0, 10, 0}, kReplyWriteSummary, kQuietMs); }},
        {"unknown command", [&] { link.sendCommand(27, 0, kQuietMs); }},
    };
    // Every request must end in the link's timeout text. The following check then proves that none
    // of the rejected writes changed the stored configuration.
    for (const auto& c : cases) EXPECT_EQ(FailureOf(c.request), "Serial port timeout") << c.what;
    EXPECT_EQ(product->configuration(), VirtualEnsa::factoryConfiguration());
}

TEST_F(VirtualEnsaTest, HarnessFaultsReachTheLongReplies) {
    // Arms a wrong-code fault for the next reply, so ReadValue sees an unexpected reply code and
    // fails with the invalid-response text.
    device.addFaultForNext(sim::Fault::parse("wrong-code"), 1);
    EXPECT_EQ(FailureOf([&] { ReadValue(0); }), "Invalid response from device");
    // The value reply is read without a checksum test.
    device.addFaultForNext(sim::Fault::parse("bad-checksum"), 1);
    // 5 is item 0's value in the factory configuration the fixture starts with. The damaged
    // checksum goes unnoticed because ReadValue never tests it.
    EXPECT_EQ(ReadValue(0), 5u);
    device.addFaultForNext(sim::Fault::parse("bad-checksum"), 1);
    // readShortReply does test the checksum, so the write fails, yet the next line shows the
    // product had already stored the code.
    EXPECT_EQ(FailureOf([&] { Send(kCmdWriteCode, {0, 'B', 1}, kReplyWriteCode); }), "Checksum error!");
    EXPECT_EQ(product->item(0).code, (Code{'B', 1}));  // taken all the same
}

// After reopening at 115200 the product answers nothing, so even a version request times out.
TEST_F(VirtualEnsaTest, HearsOnly9600Baud) {
    port.Close();
    Open(115200);
    EXPECT_EQ(FailureOf([&] { link.sendCommand(kCmdSoftwareVersion, 0, kQuietMs); }), "Serial port timeout");
}

}  // namespace
