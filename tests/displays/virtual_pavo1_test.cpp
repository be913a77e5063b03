/*
 * Drives the Pavo1 path of CPavoCodec against a sim::VirtualPavo1, reached through
 * sim::VirtualDevice, a pseudo-terminal, CSerialPort and DeviceLink. Pavo1Line wires that chain
 * together in its constructor and reads the display's log of frames, so tests can check which
 * addresses were read or written and in what order. The tests cover identification, full reads and
 * writes for three generations, faults that end a transfer, a text with no terminating zero, and
 * the simulator's firmware and variant options.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "displays/display_settings.h"
#include "displays/pavo1_protocol.h"
#include "displays/pavo_codec.h"
#include "displays/virtual_pavo1.h"
#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_port.h"
#include "sim/fault.h"
#include "sim/virtual_device.h"
#include "ui/progress_bar.h"

namespace {

using V = CPavoCodec::Variant;

// Each firmware version is one that ForFirmware maps to the paired codec: 0x0128 (1.40) to A,
// 0x0146 (1.70) to C and 0x0214 (2.20) to F.
struct Generation {
    V codec;
    std::uint16_t firmware;
};
const Generation kGenerations[] = {{V::A, 0x0128}, {V::C, 0x0146}, {V::F, 0x0214}};

// The program's end of a virtual Pavo1 on a pseudo-terminal.
class Pavo1Line {
public:
    // Members are built in declaration order, so device receives a product that already exists;
    // the device is started before the port opens its path, and the link gets the port last.
    explicit Pavo1Line(std::uint16_t firmware, std::uint8_t variant = 0)
        : product(std::make_shared<sim::VirtualPavo1>(variant, firmware)), device(product) {
        device.start();
        port.OpenPath(device.portPath(), pavo1::kBaud);
        link.SetPort(&port);
    }

    // The values of the short frames with this code, in the order the display heard them.
    std::vector<std::uint16_t> Values(std::uint8_t code) const {
        std::vector<std::uint16_t> v;
        // Long frames and frames with other codes are skipped.
        for (const auto& f : product->frames())
            if (!f.isLong && f.code == code) v.push_back(f.value);
        return v;
    }

    // Shared with device, so tests can inspect the display's memory and frame log after a
    // transfer.
    std::shared_ptr<sim::VirtualPavo1> product;
    sim::VirtualDevice device;
    CSerialPort port;
    DeviceLink link;
    ui::ProgressBar progress;
};

// Consecutive addresses from from on, e.g. Range(65, 8) gives 65 to 72.
std::vector<std::uint16_t> Range(std::uint16_t from, std::uint16_t count) {
    std::vector<std::uint16_t> v;
    for (std::uint16_t i = 0; i < count; ++i) v.push_back(static_cast<std::uint16_t>(from + i));
    return v;
}

void Append(std::vector<std::uint16_t>& to, const std::vector<std::uint16_t>& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST(VirtualPavo1, AnswersIdentificationAndVersion) {
    // With variant 3 the identification reply is 0x0203.
    Pavo1Line line(0x0146, 3);
    EXPECT_EQ(line.link.sendCommand(pavo::kCmdIdentify, 0, pavo::kReplyTimeoutMs), 0x0203);
    EXPECT_EQ(line.link.sendCommand(pavo::kCmdVersion, 0, pavo::kReplyTimeoutMs), 0x0146);
    EXPECT_EQ(line.link.sendCommand(pavo::kCmdBegin, 0, pavo::kReplyTimeoutMs), 0);
    EXPECT_EQ(CPavoCodec::ReadByte(line.link, pavo1::kAddrBusHigh), sim::VirtualPavo1::kBusHigh);
}

TEST(VirtualPavo1, ReadsTheFactoryMemoryInTheFirmwaresOrder) {
    for (const auto& g : kGenerations) {
        Pavo1Line line(g.firmware);
        CPavoCodec codec(g.codec);
        // After the read, the progress bar is expected back at 0.
        codec.ReadFromDevice(line.link, &line.progress);
        SCOPED_TRACE(codec.GetName());

        const DisplaySettings expected = sim::VirtualPavo1::factorySettings();
        const DisplaySettings read = DisplaySettings::LoadFrom(codec);
        EXPECT_EQ(read.floorNames, expected.floorNames);
        EXPECT_EQ(read.texts, expected.texts);
        EXPECT_EQ(codec.Data()[pavo::kOffTopFloor], 12);
        EXPECT_EQ(line.progress.GetPos(), 0);

        // The read order starts with 61, 60, 63, 62, 64, then 65 to 72, then each text from 432 in
        // 32-address steps, only up to and including its zero, then the 128 floor-name bytes from
        // 100. A five-character text 1 is read at 464 to 469.
        std::vector<std::uint16_t> order{61, 60, 63, 62, 64};
        Append(order, Range(65, 8));
        for (int k = 0; k < codec.GetTextCount(); ++k)  // each text up to and with its 0
            Append(order, Range(static_cast<std::uint16_t>(432 + 32 * k), static_cast<std::uint16_t>(expected.texts[k].size() + 1)));
        Append(order, Range(100, 128));
        EXPECT_EQ(line.Values(pavo::kCmdReadByte), order);
    }
}

TEST(VirtualPavo1, WritesEveryByteAfterItsAddress) {
    for (const auto& g : kGenerations) {
        Pavo1Line line(g.firmware);
        CPavoCodec codec(g.codec);
        DisplaySettings s = DisplaySettings::Defaults();
        s.floorNames[0] = "E";
        s.texts[0] = "12";
        s.invertedInputs = true;
        s.StoreTo(codec);
        // Set after StoreTo so the stored settings don't overwrite it; values travel as 16 bits,
        // so 0x90 is expected as 0xFF90.
        codec.Data()[0] = 0x90;  // an input map byte above 0x7F goes sign-extended
        codec.WriteToDevice(line.link, &line.progress);
        SCOPED_TRACE(codec.GetName());

        const auto frames = line.product->frames();
        // Each byte costs two frames, the address and then the value, so the log must hold an even
        // count.
        ASSERT_EQ(frames.size() % 2, 0u);
        std::vector<std::uint16_t> addresses, values;
        for (std::size_t i = 0; i < frames.size(); i += 2) {
            ASSERT_EQ(frames[i].code, pavo::kCmdSetAddress);
            ASSERT_EQ(frames[i + 1].code, pavo::kCmdWriteByte);
            addresses.push_back(frames[i].value);
            values.push_back(frames[i + 1].value);
        }
        // Writes follow the same address order as reads.
        std::vector<std::uint16_t> order{61, 60, 63, 62, 64};
        Append(order, Range(65, 8));
        for (int k = 0; k < codec.GetTextCount(); ++k)
            Append(order, Range(static_cast<std::uint16_t>(432 + 32 * k), static_cast<std::uint16_t>(s.texts[k].size() + 1)));
        Append(order, Range(100, 128));
        EXPECT_EQ(addresses, order);

        // values[4] belongs to address 64; with invertedInputs the only flag set, it equals that
        // flag alone.
        EXPECT_EQ(values[4], pavo::kFlagInvertedInputs) << "the flags byte";
        // values[5] belongs to address 65, where Data()[0] is written.
        EXPECT_EQ(values[5], 0xFF90);
        const bool ownDigits = g.codec != V::F;
        // values[13] is address 432, the first character of text 0 "12": with its own digits '1'
        // is 0x81, sent sign-extended as 0xFF81, while F sends ASCII 0x31.
        EXPECT_EQ(values[13], ownDigits ? 0xFF81 : 0x31) << "text digit 1";
        EXPECT_EQ(values[15], 0) << "the text's 0";
        // Floor names take two bytes each from 100, and the one-letter name "E" is stored as a
        // space followed by 'E'.
        EXPECT_EQ(line.product->byte(100), codec.EncodeChar(' '));
        EXPECT_EQ(line.product->byte(101), codec.EncodeChar('E'));
        // The display's memory keeps the byte itself, so text digit '2' is 0x82 without the sign
        // extension.
        EXPECT_EQ(line.product->byte(433), ownDigits ? 0x82 : '2');

        // What was written reads back as it was.
        CPavoCodec back(g.codec);
        // A null progress bar is accepted.
        back.ReadFromDevice(line.link, nullptr);
        EXPECT_EQ(DisplaySettings::LoadFrom(back).floorNames, s.floorNames);
        EXPECT_EQ(DisplaySettings::LoadFrom(back).texts, s.texts);
    }
}

TEST(VirtualPavo1, AFaultMidTransferEndsItAndResetsTheProgress) {
    // Each fault is set on frame 150 or 151 of the write.
    for (const char* fault : {"bad-checksum@150", "wrong-code@151"}) {
        Pavo1Line line(0x0146);
        line.device.addFault(sim::Fault::parse(fault));
        CPavoCodec codec(V::C);
        EXPECT_THROW(codec.WriteToDevice(line.link, &line.progress), JException) << fault;
        EXPECT_EQ(line.progress.GetPos(), 0);
        // The log holds 150 frames after the bad checksum and 151 after the wrong code, so the
        // write stops at the failing frame.
        EXPECT_EQ(line.product->frames().size(), 150u + (fault[0] == 'w' ? 1u : 0u)) << "nothing sent after the failure";
    }
    // A read fails the same way, here with codec F on firmware 2.20.
    Pavo1Line line(0x0214);
    line.device.addFault(sim::Fault::parse("wrong-code@40"));
    CPavoCodec codec(V::F);
    EXPECT_THROW(codec.ReadFromDevice(line.link, &line.progress), JException);
    EXPECT_EQ(line.progress.GetPos(), 0);
}

TEST(VirtualPavo1, ATextWithoutItsZeroEndsAfterItsAddresses) {
    Pavo1Line line(0x0146);
    // All 32 bytes of text 0 hold the letter A's code in generations A to E, with no zero anywhere
    // among them.
    for (std::uint16_t a = 432; a < 432 + 32; ++a) line.product->setByte(a, 0x0A);  // "AAA..." and no 0
    CPavoCodec codec(V::C);
    codec.ReadFromDevice(line.link, nullptr);
    // The text keeps 31 characters even though all 32 of its addresses are read.
    EXPECT_EQ(DisplaySettings::LoadFrom(codec).texts[0], std::string(31, 'A'));
    const auto reads = line.Values(pavo::kCmdReadByte);
    ASSERT_GT(reads.size(), 13u + 32u);
    // 13 reads (60 to 72) come before text 0, so reads[44] is the text's last address, 432 + 31.
    EXPECT_EQ(reads[13 + 31], 463);
    EXPECT_EQ(reads[13 + 32], 464) << "the next text follows";
}

}  // namespace

namespace {

TEST(VirtualPavo1, TakesItsFirmwareAndVariantAsOptions) {
    struct Case {
        const char* text;
        std::uint16_t version;
    };
    // The part after the dot is a decimal number, not digits: "1.5" is 0x0105 and "1.40" is
    // 0x0128; a 0x prefix gives the word directly, and 3.00 parses even though no codec serves it.
    for (const Case& c : {Case{"2.20", 0x0214}, Case{"1.5", 0x0105}, Case{"0x0146", 0x0146}, Case{"3.00", 0x0300}})
        EXPECT_EQ(sim::VirtualDisplay::parseFirmware(c.text), c.version) << c.text;
    // Rejected: an empty or missing part, a minor number above 255, a third part, words and values
    // beyond 16 bits.
    for (const char* bad : {"", "2.", ".20", "2.256", "two", "2.20.1", "0x10000"})
        EXPECT_THROW(sim::VirtualDisplay::parseFirmware(bad), std::invalid_argument) << bad;

    sim::VirtualPavo1 display;
    // setOption returns true for a key it knows, false for one it doesn't, and throws when a known
    // key's value is out of range.
    EXPECT_TRUE(display.setOption("firmware", "1.40"));
    EXPECT_TRUE(display.setOption("variant", "3"));
    EXPECT_THROW(display.setOption("variant", "300"), std::invalid_argument);
    EXPECT_FALSE(display.setOption("colour", "red"));
    EXPECT_EQ(display.firmware(), 0x0128);
    EXPECT_EQ(display.identification(), 0x0203);
    // The memory is in codec A's codes now: a space is 0x2E there.
    EXPECT_EQ(display.byte(pavo::kAddrFloorNames + 2), CPavoCodec(V::A).EncodeChar(' '));
}

}  // namespace
