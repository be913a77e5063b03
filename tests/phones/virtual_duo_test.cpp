/*
 * Drives a simulated Duo phone through its pseudo-terminal with the program's own serial link. It
 * checks three things: reads return the phone's preset parameters, writes are stored and echoed
 * back, and unknown parameters get no reply. The fixture starts the virtual device, opens its port
 * at the Duo baud rate and gives that port to the link. Each test then sends frames and reads
 * replies, mostly through two helpers.
 */
#include "phones/virtual_duo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_port.h"
#include "phones/duo_protocol.h"
#include "sim/virtual_device.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class VirtualDuoTest : public ::testing::Test {
protected:
    // The port path is taken from the device only after it has started, and the link gets the port
    // last, so each test begins with a link that already has an open port.
    void SetUp() override {
        device.start();
        port.OpenPath(device.portPath(), duo::kBaud);
        link.SetPort(&port);
    }
    // Sends the one-byte parameter and reads the reply without a checksum test. The high byte of
    // the returned header is the data length, and the data start two bytes into the buffer. For
    // kPhone1 that gives the ten bytes the first test expects.
    Bytes readDigits(std::uint8_t param) {
        link.sendMessage(duo::kCmdReadDigits, &param, 1);
        std::uint8_t buffer[DeviceLink::kMaxFrameSize];
        const std::uint16_t n = link.readReplyUnchecked(duo::kReadDigitsIdleMs, duo::kReplyReadDigits, buffer) >> 8;
        return Bytes(buffer + 2, buffer + 2 + n);
    }
    // The parameter travels in the high byte of the 16-bit argument with a zero low byte. Only the
    // low byte of the reply is kept as the value.
    std::uint8_t readByte(std::uint8_t param, std::uint32_t timeout = duo::kReadByteTimeoutMs) {
        return static_cast<std::uint8_t>(link.sendCommand(duo::kCmdReadByte, std::uint16_t(param << 8), timeout));
    }

    // Declared before device, so it is built first and can be passed to it. The shared pointer
    // also lets tests look at the phone's own state, such as endRemoteCount or get, after the link
    // has talked to it.
    std::shared_ptr<sim::VirtualDuo> duo = std::make_shared<sim::VirtualDuo>();
    sim::VirtualDevice device{duo};
    CSerialPort port;
    DeviceLink link;
};

TEST_F(VirtualDuoTest, AnswersEveryKindOfParameter) {
    EXPECT_EQ(readDigits(duo::kPhone1), (Bytes{0, 6, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(readDigits(duo::kPhone3), (Bytes{0xFF}));
    EXPECT_EQ(readByte(duo::kAutoAnswer), 3);
    EXPECT_EQ(readByte(duo::kOutputMode), duo::kOutputEn8170);
    EXPECT_EQ(link.sendCommand(duo::kCmdSoftwareVersion, 0, duo::kVersionTimeoutMs), sim::VirtualDuo::kSoftwareVersion);
    EXPECT_EQ(link.sendCommand(duo::kCmdHardwareVersion, 0, duo::kVersionTimeoutMs), sim::VirtualDuo::kHardwareVersion);
    EXPECT_EQ(link.sendCommand(duo::kCmdSoftwareDate, 0, duo::kVersionTimeoutMs), sim::VirtualDuo::kSoftwareDate);
    EXPECT_EQ(link.sendCommand(duo::kCmdEndRemote, 0, duo::kEndRemoteTimeoutMs), 0);
    EXPECT_EQ(duo->endRemoteCount(), 1);
}

TEST_F(VirtualDuoTest, StoresWhatIsWritten) {
    const Bytes write{duo::kPhone2, 0, 10, 5};
    link.sendMessage(duo::kCmdWriteDigits, write.data(), static_cast<std::uint8_t>(write.size()));
    EXPECT_EQ(link.readShortReply(duo::kWriteDigitsTimeoutMs, duo::kReplyWriteDigits), duo::kPhone2);
    EXPECT_EQ(readDigits(duo::kPhone2), (Bytes{0, 10, 5}));

    // The write carries the parameter in the high byte and the value 60 in the low byte, and the
    // reply echoes the whole word back unchanged.
    EXPECT_EQ(link.sendCommand(duo::kCmdWriteByte, std::uint16_t(duo::kRedial << 8 | 60), duo::kWriteNumberTimeoutMs), duo::kRedial << 8 | 60);
    EXPECT_EQ(readByte(duo::kRedial), 60);
    EXPECT_EQ(duo->get(duo::kRedial), Bytes{60});
}

TEST_F(VirtualDuoTest, UnknownParametersGetNoAnswer) {
    // The short 100 ms timeout makes the missing answer fail quickly with a JException instead of
    // waiting the normal read time.
    EXPECT_THROW(readByte(200, 100), JException);
    const std::uint8_t param = 200;
    link.sendMessage(duo::kCmdReadDigits, &param, 1);
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    EXPECT_THROW(link.readReplyUnchecked(100, duo::kReplyReadDigits, buffer), JException);
}

}  // namespace
