/*
 * Checks sim::VirtualPavo2: it identifies as 0x0301, serves codec F the same display memory as the
 * Pavo1 factory settings, and keeps sounds in a memory of pavo2::kDataLimit bytes. Store is a
 * small SoundStore that reports that limit and no selected slot, so the sound index can be read
 * through the link.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "displays/display_settings.h"
#include "displays/pavo2_protocol.h"
#include "displays/pavo_codec.h"
#include "displays/virtual_pavo1.h"
#include "displays/virtual_pavo2.h"
#include "link/device_link.h"
#include "link/serial_port.h"
#include "sim/virtual_device.h"
#include "sound/sound_store.h"
#include "ui/progress_bar.h"

namespace {

class Store : public SoundStore {
public:
    explicit Store(DeviceLink& link) : SoundStore(link) {}
    // Ties the store's data limit to the device's memory size.
    std::uint32_t GetDataLimit() const override { return pavo2::kDataLimit; }
    std::uint8_t GetSelectedSlot() const override { return kNoSlot; }
};

struct Pavo2Line {
    Pavo2Line() : product(std::make_shared<sim::VirtualPavo2>()), device(product) {
        device.start();
        port.OpenPath(device.portPath(), pavo2::kBaud);
        link.SetPort(&port);
    }
    std::shared_ptr<sim::VirtualPavo2> product;
    sim::VirtualDevice device;
    CSerialPort port;
    DeviceLink link;
    ui::ProgressBar progress;
};

TEST(VirtualPavo2, AnswersAsPavo2WithThePavo1DisplayMemory) {
    Pavo2Line line;
    EXPECT_EQ(line.link.sendCommand(pavo::kCmdIdentify, 0, pavo::kReplyTimeoutMs), 0x0301);
    EXPECT_EQ(line.link.sendCommand(pavo::kCmdVersion, 0, pavo::kReplyTimeoutMs), sim::VirtualPavo2::kDefaultFirmware);
    // The Pavo2's display memory is read with codec F.
    CPavoCodec codec(CPavoCodec::Variant::F);
    codec.ReadFromDevice(line.link, &line.progress);
    const DisplaySettings read = DisplaySettings::LoadFrom(codec);
    EXPECT_EQ(read.floorNames, sim::VirtualPavo1::factorySettings().floorNames);
    EXPECT_EQ(read.texts, sim::VirtualPavo1::factorySettings().texts);
}

TEST(VirtualPavo2, KeepsSoundsInOneMegabyteBelowTheIndex) {
    Pavo2Line line;
    EXPECT_EQ(line.product->memory().size(), pavo2::kDataLimit);
    Store store(line.link);
    // The memory size must be set before ReadSoundIndex.
    store.SetMemorySize(line.product->memory().size());
    // As it leaves the factory: fixed message 1 and floors 0 and 1.
    store.ReadSoundIndex(&line.progress);
    // Removing deleted clips first leaves only the three factory sounds in the live count.
    store.RemoveDeletedClips();
    EXPECT_EQ(store.GetLiveCount(), 3);
    EXPECT_TRUE(store.FindClip(0) && store.FindClip(8) && store.FindClip(9));

    // The memory is emptied, then one 800-byte sound goes into slot 9, with its index at
    // kDataLimit - 4.
    line.product->memory().eraseAll();
    const std::vector<std::uint8_t> samples(800, 0x55);
    line.product->memory().placeSound(pavo2::kDataLimit - 4, 9, 0, SoundClip::kFormat8k16Bit, 0, "floor 1.wav",
                                      samples);
    store.ReadSoundIndex(&line.progress);
    store.RemoveDeletedClips();
    ASSERT_EQ(store.GetLiveCount(), 1);
    ASSERT_NE(store.FindClip(9), nullptr);
    EXPECT_EQ(store.FindClip(9)->GetName(), "floor 1.wav");
    // The only sound sits at the start of the data, so slot 9's index entry is 0.
    EXPECT_EQ(line.product->memory().indexEntry(pavo2::kDataLimit - 4, 9), 0u);
}

}  // namespace
