/*
 * Drives a simulated announcer over a pseudo-terminal and checks its replies through the program's
 * own DeviceLink and SoundStore. Each test configures a sim::VirtualCantor with setOption and then
 * hands it to CantorLine. CantorLine starts the virtual device, opens the serial port on the
 * device's path and binds a DeviceLink to that port. The tests then send protocol commands through
 * the link or run the sound store against it. In these tests, options are always set before the
 * line is built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "announcers/cantor_protocol.h"
#include "announcers/virtual_cantor.h"
#include "link/device_link.h"
#include "link/serial_port.h"
#include "sim/virtual_device.h"
#include "sound/sound_store.h"
#include "ui/progress_bar.h"

namespace {

using Model = sim::VirtualCantor::Model;

class Store : public SoundStore {
public:
    explicit Store(DeviceLink& link) : SoundStore(link) {}
    // The sound data ends 160 bytes below the memory size given to SetMemorySize, and no slot is
    // reported as selected.
    std::uint32_t GetDataLimit() const override { return GetMemorySize() - 160; }
    std::uint8_t GetSelectedSlot() const override { return kNoSlot; }
};

// The program's end of a virtual announcer on a pseudo-terminal.
struct CantorLine {
    // Members are built in declaration order, so product is set before device takes it. The device
    // is started before its port path is read and opened, and the link gets the port last.
    explicit CantorLine(std::shared_ptr<sim::VirtualCantor> twin) : product(std::move(twin)), device(product) {
        device.start();
        port.OpenPath(device.portPath(), cantor::kBaud);
        link.SetPort(&port);
    }
    std::uint16_t Ask(std::uint8_t cmd) { return link.sendCommand(cmd, 0, cantor::kQueryTimeoutMs); }
    std::vector<std::uint8_t> ReadConfig(std::uint8_t address, std::uint8_t length) {
        // The address goes in the fourth byte and the length in the fifth, so this helper reaches
        // only addresses 0 to 255.
        const std::uint8_t request[] = {0, 0, 0, address, length};
        link.sendMessage(cantor::kCmdReadConfig, request, 5);
        // The reply carries two bytes before the data and one after it. For example, ReadConfig(0,
        // 14) reads 17 bytes and returns bytes 2 to 15.
        std::vector<std::uint8_t> buffer(length + 3u);
        link.readFixedReply(cantor::kReadConfigTimeoutMs, 0x0A, length + 3u, buffer.data());
        return {buffer.begin() + 2, buffer.begin() + 2 + length};
    }

    std::shared_ptr<sim::VirtualCantor> product;
    sim::VirtualDevice device;
    CSerialPort port;
    DeviceLink link;
};

TEST(VirtualCantor, AnswersItsIdentificationByOptions) {
    auto twin = std::make_shared<sim::VirtualCantor>();
    twin->setOption("version", "1.63");
    twin->setOption("type", "4");
    twin->setOption("hardware", "2.1");
    twin->setOption("date", "7-11-30");
    CantorLine line(twin);
    // Each reply packs the option's parts into bytes. "1.63" gives 1 and 63 (0x3F), and "2.1"
    // gives 2 and 1. In "7-11-30" the first two parts share the high byte a nibble each (0x7B),
    // while 30 (0x1E) fills the low byte.
    EXPECT_EQ(line.Ask(cantor::kCmdVersion), 0x013F);
    EXPECT_EQ(line.Ask(cantor::kCmdSoftwareType), 4);
    EXPECT_EQ(line.Ask(cantor::kCmdHardware), 0x0201);
    EXPECT_EQ(line.Ask(cantor::kCmdDate), 0x7B1E);

    // With no options set, the model passed to the constructor decides the type reply.
    CantorLine bus(std::make_shared<sim::VirtualCantor>(Model::kBus));
    EXPECT_EQ(bus.Ask(cantor::kCmdSoftwareType), cantor::kTypeKBus);
    EXPECT_EQ(bus.Ask(cantor::kCmdHardware), cantor::kHardware);
}

TEST(VirtualCantor, ChipsSetTheMemoryAndTheBlockTellsIt) {
    auto twin = std::make_shared<sim::VirtualCantor>();
    twin->setOption("chips", "BF:41,bf:8e");
    CantorLine line(twin);
    const std::uint8_t request[] = {0};
    line.link.sendMessage(cantor::kCmdMemoryChips, request, 1);
    std::uint8_t chips[7];
    // The seven-byte reply holds the four ID bytes at offsets 2 to 5, and lower-case hex in the
    // option reads the same as upper-case.
    line.link.readFixedReply(cantor::kMemoryChipsTimeoutMs, 0x0D, 7, chips);
    EXPECT_EQ(std::vector<std::uint8_t>(chips + 2, chips + 6), (std::vector<std::uint8_t>{0xBF, 0x41, 0xBF, 0x8E}));

    const auto block = line.ReadConfig(0, 14);
    EXPECT_EQ(block[0], cantor::kConfigPresent);
    EXPECT_EQ(block[3], 3);  // the factory sounds
    // The memory size sits little-endian in bytes 10 to 13 of the block, and the twin's memory
    // buffer has that same size.
    EXPECT_EQ(block[10] | block[11] << 8 | block[12] << 16 | block[13] << 24, 3072 * 1024);
    EXPECT_EQ(twin->memory().size(), 3072u * 1024);
}

TEST(VirtualCantor, ConfigurationWritesInPiecesAndAbsentConfiguration) {
    auto twin = std::make_shared<sim::VirtualCantor>();
    twin->setOption("config", "absent");
    CantorLine line(twin);
    auto block = line.ReadConfig(0, 200);
    // An absent block reads as 0xFF, yet its size field still holds the memory size.
    EXPECT_EQ(block[0], 0xFF);
    EXPECT_EQ(block[10] | block[11] << 8 | block[12] << 16 | block[13] << 24, 4096 * 1024);

    // The first byte is the address (192) and the second the count (8), followed by the data.
    // Reading 190 to 201 then shows the two bytes on each side still at 0xFF.
    const std::uint8_t piece[] = {192, 8, 1, 2, 3, 4, 5, 6, 7, 8};
    line.link.sendMessage(cantor::kCmdWriteConfig, piece, sizeof piece);
    EXPECT_EQ(line.link.readShortReply(cantor::kWriteConfigTimeoutMs, 0x0B), 0);
    block = line.ReadConfig(190, 12);
    EXPECT_EQ(block, (std::vector<std::uint8_t>{0xFF, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 0xFF}));
}

TEST(VirtualCantor, FactorySoundsReadThroughTheSoundStore) {
    CantorLine line(std::make_shared<sim::VirtualCantor>());
    Store store(line.link);
    store.SetMemorySize(line.product->memory().size());
    ui::ProgressBar progress;
    // The index is read and deleted clips are dropped before counting, which leaves the three
    // factory sounds.
    store.ReadSoundIndex(&progress);
    store.RemoveDeletedClips();
    ASSERT_EQ(store.GetLiveCount(), 3);
    for (std::uint8_t slot : sim::VirtualCantor::kFactorySlots) {
        ASSERT_NE(store.FindClip(slot), nullptr) << int(slot);
        EXPECT_EQ(store.FindClip(slot)->m_nFormat, SoundClip::kFormat8k16Bit);
        EXPECT_GE(store.FindClip(slot)->GetDurationMs(), 1000u);
    }
    store.UploadSounds(&progress);
    const SoundClip& gong = *store.FindClip(0);
    EXPECT_EQ(gong.GetName(), "gong.wav");
    // Samples are 16-bit, so the byte buffer holds two bytes per counted sample.
    EXPECT_EQ(gong.m_samples.size(), 2u * gong.m_nCount);
}

TEST(VirtualCantor, RefusesOptionsItCannotTake) {
    sim::VirtualCantor twin;
    // Bad values throw std::invalid_argument, while an unknown name returns false instead.
    for (auto [name, value] : {std::pair{"version", "x"}, {"type", "300"}, {"date", "6-3"}, {"chips", "BF41"},
                               {"memory", "0"}, {"config", "maybe"}})
        EXPECT_THROW(twin.setOption(name, value), std::invalid_argument) << name;
    EXPECT_FALSE(twin.setOption("firmware", "1.0"));
}

}  // namespace
