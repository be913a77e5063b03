/*
 * Checks the modem pieces the connection dialog relies on: how ModemDialRequest lays out a dial
 * payload and which status text each progress code gives. It also checks a VirtualModemUnit
 * reached over a pty through the real DeviceLink. That unit acknowledges a dial and answers
 * progress polls, then passes frames to a scripted remote product until it is told to end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/modem_dial_request.h"
#include "link/modem_protocol.h"
#include "link/serial_port.h"
#include "link/virtual_modem_unit.h"
#include "sim/scripted_product.h"
#include "sim/virtual_device.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The payload has one byte per phone digit with '*' as 10, then 0xFF, the unit digits, then
// exactly four PIN digits. An empty unit gives a single 0 and an empty PIN four zeros, while a
// five-digit PIN keeps its first four.
TEST(ModemDialRequest, IsTheNumberThenEndUnitAndFourPinDigits) {
    struct Case {
        const char* phone;
        const char* unit;
        const char* pin;
        Bytes payload;
    } cases[] = {
        {"0*12", "3", "5829", {0, 10, 1, 2, 0xFF, 3, 5, 8, 2, 9}},
        {"0612", "", "", {0, 6, 1, 2, 0xFF, 0, 0, 0, 0, 0}},
        {"", "7", "12345", {0xFF, 7, 1, 2, 3, 4}},
        // A short PIN is padded with 0, not read past its end.
        {"9", "1", "12", {9, 0xFF, 1, 1, 2, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModemDialRequest::Build(c.phone, c.unit, c.pin), c.payload) << c.phone << "," << c.unit << "," << c.pin;
    // A number longer than a frame holds is cut so the request still fits.
    EXPECT_EQ(ModemDialRequest::Build(std::string(300, '1'), "", "").size(), 255u);
}

TEST(ModemProgress, EveryCodeHasItsText) {
    struct Case {
        std::uint8_t code, detail;
        const char* text;  // null: the text stays as it is
    } cases[] = {
        {0, 1, "ERROR: No dial tone detected, check line connection"},
        {0, 2, "ERROR: Remote is not answering, check phone number"},
        {0, 3, "ERROR: Remote connection failed (detail 3)"},
        {0, 0, "ERROR: Remote connection failed (detail 0)"},
        {1, 0, "Remote unit is answering"},
        {2, 0, "Entering Remote program mode"},
        {3, 0, "Unit number OK"},
        {4, 0, "PIN code OK"},
        {5, 0, "Starting data transfer"},
        {6, 0, "Data part one is OK"},
        {7, 0, "Data part two is OK"},
        {8, 9, "Data part three is OK"},
        {9, 0, nullptr},
        {255, 1, nullptr},
    };
    // Code 0 is a failure whose detail picks the text, and an unknown detail is shown by number.
    // Codes 1 to 8 ignore the detail. Codes 9 and 255 give no text, so the caller keeps what it
    // already shows.
    for (const auto& c : cases) {
        const auto text = modem::ProgressText(c.code, c.detail);
        if (c.text)
            EXPECT_EQ(text, std::optional<std::string>(c.text)) << int(c.code);
        else
            EXPECT_FALSE(text) << int(c.code);
    }
}

// The virtual unit over a pty, driven through the link as the dialog drives it.
class VirtualModemUnitTest : public ::testing::Test {
protected:
    // The remote echoes any frame it has no script for, which is how sendCommand below gets its
    // own value back. The port is opened at the modem's baud before the link is given it.
    void SetUp() override {
        remote->setFallback(&sim::ScriptedProduct::echo);
        device.start();
        port.OpenPath(device.portPath(), modem::kBaud);
        link.SetPort(&port);
    }
    void dial() {
        const Bytes request = ModemDialRequest::Build("0*12", "3", "5829");
        // The size survives the one-byte cast because Build cuts any request to 255 bytes.
        link.sendMessage(modem::kCmdDial, request.data(), static_cast<std::uint8_t>(request.size()));
        // The unit acknowledges the dial with a short reply whose value is 0.
        EXPECT_EQ(link.readShortReply(1000, modem::kAckDial), 0);
    }
    // Returns the progress value the unit answers, with the code in the low byte and the detail in
    // the high byte.
    std::uint16_t poll() { return link.sendCommand(modem::kCmdProgress, 0, 1000); }

    std::shared_ptr<sim::ScriptedProduct> remote = std::make_shared<sim::ScriptedProduct>();
    std::shared_ptr<sim::VirtualModemUnit> unit = std::make_shared<sim::VirtualModemUnit>(remote);
    sim::VirtualDevice device{unit};
    CSerialPort port;
    DeviceLink link;
};

TEST_F(VirtualModemUnitTest, DialsThenPassesFramesToTheRemoteUntilEndRemote) {
    // Nothing reaches the remote before the connection stands.
    EXPECT_THROW(link.sendCommand(0x26, 0x1234, 100), JException);
    dial();
    EXPECT_EQ(unit->lastDialRequest(), (Bytes{0, 10, 1, 2, 0xFF, 3, 5, 8, 2, 9}));
    std::vector<std::uint16_t> answers;
    // Without a script the unit answers eight polls with codes 1 to 8 in order, and is connected
    // after the eighth.
    for (int i = 0; i < 8; ++i) answers.push_back(poll());
    EXPECT_EQ(answers, (std::vector<std::uint16_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(unit->connected());
    // Now forwarded: the echoing remote sends the value 0x1234 back.
    EXPECT_EQ(link.sendCommand(0x26, 0x1234, 1000), 0x1234);
    EXPECT_EQ(link.sendCommand(modem::kCmdEndRemote, 0, 1000), 0);
    EXPECT_FALSE(unit->connected());
    EXPECT_THROW(link.sendCommand(0x26, 0x1234, 100), JException);
    // Only the frames sent while the connection stood reached the remote; the refused command
    // before it and the one after did not.
    EXPECT_EQ(remote->received().size(), 2u);
}

TEST_F(VirtualModemUnitTest, FailureScriptsEndTheDialling) {
    for (auto [script, detail] : {std::pair{"no-dial-tone", 1}, std::pair{"not-answering", 2}}) {
        // Each script fails at the first poll with kFailed and its detail and leaves the unit
        // neither connected nor dialling, so the next round can dial again.
        ASSERT_TRUE(unit->setOption("script", script));
        dial();
        EXPECT_EQ(poll(), modem::ProgressValue(modem::kFailed, static_cast<std::uint8_t>(detail)));
        EXPECT_FALSE(unit->connected());
        EXPECT_FALSE(unit->dialling());
    }
    // Unknown script names and a step-delay that is not a number are refused by exception, not by
    // a false return.
    EXPECT_THROW(unit->setOption("script", "busy"), std::invalid_argument);
    EXPECT_THROW(unit->setOption("step-delay", "soon"), std::invalid_argument);
}

}  // namespace
