// The virtual Alto and Basso over a pseudo-terminal, through the program's own link.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_port.h"
#include "phones/alarm_message.h"
#include "phones/basso_protocol.h"
#include "phones/virtual_basso.h"
#include "platform/clock.h"
#include "sim/virtual_device.h"

namespace {

// An answer that is due gets the telephone's own time (it comes at once, so
// this costs nothing; a shorter wait fails when a loaded machine is slow to
// run the twin); one that must not come only a short listen.
constexpr std::uint32_t kReply = basso::kReplyTimeoutMs;
// A short listen, used where no answer must come.
constexpr std::uint32_t kQuiet = 60;

// Members are built in declaration order: the device needs the twin, and the link needs the port.
// The constructor starts the device before opening its pseudo-terminal path at the given baud
// rate.
template <class Twin>
struct Line {
    std::shared_ptr<Twin> twin = std::make_shared<Twin>();
    sim::VirtualDevice device{twin};
    CSerialPort port;
    DeviceLink link{&port};

    explicit Line(std::uint32_t baud = basso::kBaud) {
        device.start();
        port.OpenPath(device.portPath(), baud);
    }
    // Returns the text of the exception that a command raises, or an empty string if the command
    // was answered. The default timeout is the short one, since these commands are expected to go
    // unanswered.
    std::string FailureOf(std::uint8_t cmd, std::uint16_t value, std::uint32_t timeout = kQuiet) {
        try {
            link.sendCommand(cmd, value, timeout);
        } catch (const JException& e) {
            return e.GetText();
        }
        return "";
    }
};

// Begin and end programming answer 0 and toggle the twin's programming state, each counted once. A
// write of value 0x3A05 stores 0x3A at address 5 and is echoed back in full.
TEST(VirtualAlto, ReadsAndWritesItsMemory) {
    Line<sim::VirtualAlto> line;
    const PhoneImage factory = sim::VirtualAlto::FactoryImage();
    EXPECT_EQ(line.link.sendCommand(basso::kCmdBeginProgramming, 0, kReply), 0);
    EXPECT_TRUE(line.twin->programming());
    EXPECT_EQ(line.link.sendCommand(basso::kCmdVersion, 0, kReply), sim::VirtualAlto::kSoftwareVersion);
    for (int a : {0, 4, 68, 123, 126, 129}) EXPECT_EQ(line.link.sendCommand(basso::kCmdReadByte, a, kReply), factory[a]) << a;

    EXPECT_EQ(line.link.sendCommand(basso::kCmdWriteByte, 0x3A05, kReply), 0x3A05);
    EXPECT_EQ(line.twin->image()[5], 0x3A);
    EXPECT_EQ(line.link.sendCommand(basso::kCmdReadByte, 5, kReply), 0x3A);
    EXPECT_EQ(line.link.sendCommand(basso::kCmdEndProgramming, 0, kReply), 0);
    EXPECT_FALSE(line.twin->programming());
    EXPECT_EQ(line.twin->programmingStarts(), 1);
    EXPECT_EQ(line.twin->programmingEnds(), 1);
}

// Decodes both factory images through PhoneImage. The Alto's has no user number, while the Basso's
// carries a user number and a second alarm code, and both share byte 126.
TEST(VirtualAlto, FactoryContentIsATelephoneReadyForService) {
    const PhoneImage::Values alto = sim::VirtualAlto::FactoryImage().Decode();
    EXPECT_EQ(alto.texts.at(1043), "5829");
    EXPECT_EQ(alto.texts.at(1048), "02");
    EXPECT_EQ(alto.texts.at(1030), "");  // no user number on an Alto
    EXPECT_EQ(alto.callTypes, (std::array<int, 4>{0, 0, 1, 1}));
    const PhoneImage::Values basso = sim::VirtualBasso::FactoryImage().Decode();
    EXPECT_NE(basso.texts.at(1030), "");
    EXPECT_NE(basso.texts.at(1035), "");
    EXPECT_EQ(sim::VirtualBasso::FactoryImage()[126], sim::VirtualAlto::FactoryImage()[126]);
}

// A read at kImageSize, a write of value 0x0082 and the unknown command 27 all go unanswered. The
// alarm message gets no reply either, and the twin's memory stays at its factory contents.
TEST(VirtualAlto, LeavesWhatItDoesNotUnderstandUnanswered) {
    Line<sim::VirtualAlto> line;
    EXPECT_EQ(line.FailureOf(basso::kCmdReadByte, basso::kImageSize), "Serial port timeout");
    EXPECT_EQ(line.FailureOf(basso::kCmdWriteByte, 0x0082), "Serial port timeout");
    EXPECT_EQ(line.FailureOf(27, 0), "Serial port timeout");
    const std::uint8_t alarm[] = {'A', 1, 2, 250};
    line.link.sendMessage(basso::kAlarmSupervision, alarm, 4);  // an Alto has no alarm test
    // waitForBytes takes an absolute deadline, as AnswersTo shows by adding to nowMs, so a
    // deadline of 0 only looks at what has already arrived.
    EXPECT_FALSE(line.link.waitForBytes(1, 0));
    EXPECT_EQ(line.twin->image().bytes(), sim::VirtualAlto::FactoryImage().bytes());
}

// At 115200 baud even the version query goes unanswered.
TEST(VirtualAlto, HearsOnly9600Baud) {
    Line<sim::VirtualAlto> line(115200);
    EXPECT_EQ(line.FailureOf(basso::kCmdVersion, 0), "Serial port timeout");
}

// The 3-byte answers to the alarm message: `expected` of them are awaited,
// then the line must stay quiet.
std::vector<std::vector<std::uint8_t>> AnswersTo(Line<sim::VirtualBasso>& line, const std::vector<std::uint8_t>& message,
                                                 std::size_t expected) {
    // Purges stale input so that earlier answers are not counted. Each 3-byte answer is waited for
    // with the full reply time until expected have come; after that only the short listen is used.
    // An extra answer therefore still shows up in the result.
    line.port.PurgeRx();
    line.port.Write(message.data(), static_cast<std::uint32_t>(message.size()));
    line.port.Flush();
    std::vector<std::vector<std::uint8_t>> answers;
    while (line.link.waitForBytes(basso::kAnswerSize,
                                  platform::nowMs() + (answers.size() < expected ? kReply : kQuiet))) {
        std::vector<std::uint8_t> a(basso::kAnswerSize);
        line.port.Read(a.data(), basso::kAnswerSize);
        answers.push_back(a);
    }
    return answers;
}

// Uses a default AlarmMessage, with only the user flag set to match the requested type.
std::vector<std::uint8_t> Message(std::uint8_t type) {
    AlarmMessage m;
    m.user = type == basso::kAlarmUser;
    const auto b = m.Bytes();
    return {b.begin(), b.end()};
}

// Acceptance comes as 0x82 (130) and the result as 0x88 (136). In each answer the three bytes sum
// to 0xFF. The twin records the message exactly as sent.
TEST(VirtualBasso, AnswersAnAlarmWithAcceptanceThenTheResult) {
    Line<sim::VirtualBasso> line;
    line.twin->setResultDelay(30);
    for (std::uint8_t type : {basso::kAlarmSupervision, basso::kAlarmUser}) {
        const auto answers = AnswersTo(line, Message(type), 2);
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0], (std::vector<std::uint8_t>{0x82, 0x00, 0x7D}));
        EXPECT_EQ(answers[1], (std::vector<std::uint8_t>{0x88, 0x00, 0x77}));
        const auto heard = line.twin->lastAlarm();
        ASSERT_TRUE(heard);
        EXPECT_EQ(std::vector<std::uint8_t>(heard->begin(), heard->end()), Message(type));
    }
    EXPECT_EQ(line.twin->alarmCount(), 2);
}

// Each case uses a fresh line, so one case's settings cannot carry over. A silent first answer or
// result simply drops that answer from the list.
TEST(VirtualBasso, AnswersAreChosenOrLeftOut) {
    struct Case {
        std::optional<std::uint8_t> first, result;
        std::vector<std::uint8_t> codes;
    };
    for (const Case& c : {Case{basso::kStatusLineBusy, basso::kStatusNoAnswer, {131, 135}},
                          Case{basso::kStatusAccepted, std::nullopt, {130}},
                          Case{std::nullopt, basso::kStatusNoTransmission, {137}},
                          Case{std::nullopt, std::nullopt, {}}}) {
        Line<sim::VirtualBasso> line;
        line.twin->setFirstAnswer(c.first);
        line.twin->setResult(c.result);
        line.twin->setResultDelay(10);
        std::vector<std::uint8_t> codes;
        for (const auto& a : AnswersTo(line, Message(basso::kAlarmSupervision), c.codes.size())) codes.push_back(a[0]);
        EXPECT_EQ(codes, c.codes);
    }
}

// Options set the answer code, the result ("none" for silence) and the delay. A bad value throws
// std::invalid_argument, while an unknown name, or an alarm option on an Alto, returns false.
TEST(VirtualBasso, AnswersAreOptionsByName) {
    Line<sim::VirtualBasso> line;
    EXPECT_TRUE(line.twin->setOption("alarm-answer", "131"));
    EXPECT_TRUE(line.twin->setOption("alarm-result", "none"));
    EXPECT_TRUE(line.twin->setOption("alarm-delay", "5"));
    const auto answers = AnswersTo(line, Message(basso::kAlarmUser), 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][0], 131);
    for (auto [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"alarm-answer", "256"}, {"alarm-result", "x"}, {"alarm-delay", ""}})
        EXPECT_THROW(line.twin->setOption(name, value), std::invalid_argument) << name;
    EXPECT_FALSE(line.twin->setOption("colour", "red"));
    EXPECT_FALSE(sim::VirtualAlto().setOption("alarm-answer", "130"));
}

TEST(VirtualBasso, IgnoresAnAlarmMessageWithABadCheckByte) {
    Line<sim::VirtualBasso> line;
    auto message = Message(basso::kAlarmUser);
    // Flipping the low bit of the last byte makes the check byte wrong. The twin must neither
    // answer nor count the message.
    message.back() ^= 0x01;
    EXPECT_TRUE(AnswersTo(line, message, 0).empty());
    EXPECT_EQ(line.twin->alarmCount(), 0);
}

}  // namespace
