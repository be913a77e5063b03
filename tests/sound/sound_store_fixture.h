/*
 * Builds one sound store wired to a simulated sound memory. The product runs inside a virtual
 * device, which is started before a serial port is opened on its pseudo-terminal at 115200 and
 * handed to the store's link. Teardown runs the other way: the port is closed, the device stopped
 * and the front end removed. Failure runs a store operation through a member pointer and returns
 * the JException text it threw, or "(no failure)".
 */
#pragma once
// A sound store (as an announcer page has it: the data limit M - 160) against the virtual sound memory on a pseudo-terminal, with
// a headless front end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/device_link.h"
#include "link/j_exception.h"
#include "link/serial_port.h"
#include "sim/sound_memory_product.h"
#include "sim/virtual_device.h"
#include "support/pc_clip.h"
#include "sound/sound_store.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"
#include "ui/progress_bar.h"

namespace soundtest {

using Bytes = std::vector<std::uint8_t>;

class TestStore : public SoundStore {
public:
    TestStore(DeviceLink& link, std::uint32_t memorySize) : SoundStore(link) { SetMemorySize(memorySize); }
    std::uint32_t GetDataLimit() const override { return GetMemorySize() - 160; }
    std::uint8_t GetSelectedSlot() const override { return m_selected; }

    // Tests set this to stand for the page's selected slot; kNoSlot means none.
    std::uint8_t m_selected = kNoSlot;
};

using testsupport::PcClip;

class SoundStoreFixture : public ::testing::Test {
protected:
    explicit SoundStoreFixture(std::uint32_t memorySize = sim::SoundMemory::kDefaultSize)
        : product(std::make_shared<sim::SoundMemoryProduct>(memorySize)),
          device(product),
          store(link, memorySize) {
        ui::FrontEnd::install(&fe);
        device.start();
        port.OpenPath(device.portPath(), 115200);
        link.SetPort(&port);
    }
    ~SoundStoreFixture() override {
        port.Close();
        device.stop();
        ui::FrontEnd::install(nullptr);
    }

    sim::SoundMemory& memory() { return product->memory(); }
    std::uint32_t indexBase() const { return store.GetIndexBase(); }
    std::string Failure(void (SoundStore::*op)(ui::ProgressBar*)) {
        try {
            (store.*op)(&progress);
        } catch (const JException& e) {
            return e.GetText();
        }
        return "(no failure)";
    }

    ui::HeadlessFrontEnd fe;
    std::shared_ptr<sim::SoundMemoryProduct> product;
    sim::VirtualDevice device;
    CSerialPort port;
    DeviceLink link;
    TestStore store;
    ui::ProgressBar progress;
};

}  // namespace soundtest
