// The bootloader download against virtual products on a pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "firmware/firmware_loader.h"
#include "sim/application_product.h"
#include "sim/bootloader_product.h"
#include "sim/virtual_device.h"
#include "support/temp_dir.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"

namespace {

using Texts = std::vector<std::string>;

// The pages a product took, each once: a page sent again after a late answer
// (the protocol's 100 ms can pass on a loaded machine) counts once.
std::vector<int> Distinct(std::vector<int> pages) {
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

std::vector<std::uint8_t> Pattern(std::size_t n, unsigned seed) {
    std::vector<std::uint8_t> out(n);
    for (auto& b : out) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    return out;
}

// A device on a pty, a loader pointed at it, and a front end that records
// every message box.
class Download : public ::testing::Test {
protected:
    Download() { ui::FrontEnd::install(&front); }
    ~Download() override {
        if (device) device->stop();
        ui::FrontEnd::install(nullptr);
    }

    void Attach(std::shared_ptr<sim::BootloaderProduct> p) {
        product = std::move(p);
        device = std::make_unique<sim::VirtualDevice>(product);
        device->start();
        loader.SetPortOverride(device->portPath());
        loader.SetPageWrittenHandler([this] { ++pagesNotified; });
    }

    // Pages 16, 17 and 40: a gap, and a partial page left 0xFF.
    void LoadImage() {
        auto a = Pattern(128, 1), b = Pattern(40, 2);
        loader.WriteBytes(0x400, a.size(), a.data());
        loader.WriteBytes(40 * 64, b.size(), b.data());
    }
    static constexpr int kPages = 3;

    Texts Messages() const {
        Texts texts;
        for (const auto& box : front.messageBoxes()) texts.push_back(box.request.text);
        return texts;
    }

    // Every used page's bytes are in the device's memory; nothing else changed.
    void ExpectImageWritten() const {
        const auto memory = product->memory();
        for (int i = 0; i < loader.GetPageCount(); ++i) {
            const auto& page = loader.GetPage(i);
            const auto* at = memory.data() + i * 64;
            if (page.used)
                EXPECT_TRUE(std::equal(page.data.begin(), page.data.end(), at)) << "page " << i;
            else
                EXPECT_TRUE(std::all_of(at, at + 64, [](std::uint8_t b) { return b == 0xFF; })) << "page " << i;
        }
    }

    testsupport::ScopedConfigHome config;
    ui::HeadlessFrontEnd front;
    FirmwareLoader loader;
    std::shared_ptr<sim::BootloaderProduct> product;
    std::unique_ptr<sim::VirtualDevice> device;
    int pagesNotified = 0;
};

TEST_F(Download, DeviceInItsBootloaderGetsNoResetRequest) {
    Attach(std::make_shared<sim::BootloaderProduct>());
    LoadImage();
    EXPECT_TRUE(loader.Download());
    EXPECT_EQ(Messages(), Texts{"Download complete!"});
    EXPECT_EQ(product->probesAnswered(), 1);
    EXPECT_EQ(device->stats().framesIgnored, 0u);  // nothing at 9600 baud
    EXPECT_EQ(Distinct(product->pagesWritten()), (std::vector<int>{16, 17, 40}));
    EXPECT_EQ(product->finishes(), 1);
    EXPECT_EQ(pagesNotified, kPages);
    ExpectImageWritten();
}

// An application at either rate takes the reset request at 9600 baud, loses
// the first wake-up poll while its bootloader starts, and runs the new
// application after the finish command.
TEST_F(Download, ResetRequestBringsAnApplicationIntoItsBootloader) {
    for (const char* tag : {".pl.pv1.hex", ".pl.pv2.hex"}) {
        SCOPED_TRACE(tag);
        std::shared_ptr<sim::ApplicationProduct> app = sim::ApplicationProduct::make(tag);
        app->setBootMs(40);
        Attach(app);
        LoadImage();
        EXPECT_TRUE(loader.Download());
        EXPECT_EQ(Messages(), Texts{"Download complete!"});
        EXPECT_EQ(app->resets(), 1);
        EXPECT_FALSE(app->inBootloader());
        EXPECT_EQ(Distinct(product->pagesWritten()), (std::vector<int>{16, 17, 40}));
        ExpectImageWritten();
        device->stop();
        front.clearRecords();
        pagesNotified = 0;
    }
}

// The wake-up poll goes on while the bootloader answers 0.
TEST_F(Download, WakeUpPollWaitsForAValueOtherThanZero) {
    sim::BootloaderOptions busy;
    busy.readyValue = 0;
    auto app = std::make_shared<sim::ApplicationProduct>(9600, std::vector<sim::ApplicationProduct::Answer>{}, busy);
    Attach(app);
    LoadImage();
    EXPECT_TRUE(loader.Download());
    EXPECT_EQ(app->resets(), 1);
    EXPECT_EQ(app->probesAnswered(), FirmwareLoader::kPollAttempts);
    EXPECT_EQ(product->pagesWritten().size(), 3u);
}

// A page refused n times: "Retrying (page %d)" before the third and fourth
// attempts; four refusals fail the download before the next page and
// without the finish command. 0x0101 counts as written.
TEST_F(Download, PageRetries) {
    struct Case {
        int refusals;
        std::uint16_t value;
        bool ok;
        Texts messages;
        std::vector<int> written;
    };
    const Case cases[] = {
        {1, 0x0002, true, {"Download complete!"}, {16, 17, 40}},
        {2, 0x0002, true, {"Retrying (page 17)", "Download complete!"}, {16, 17, 40}},
        {3, 0x0000, true, {"Retrying (page 17)", "Retrying (page 17)", "Download complete!"}, {16, 17, 40}},
        {4, 0x0002, false, {"Retrying (page 17)", "Retrying (page 17)", "Download failed"}, {16}},
        {1, 0x0101, true, {"Download complete!"}, {16, 17, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refusals << " x 0x" << std::hex << c.value);
        Attach(std::make_shared<sim::BootloaderProduct>());
        LoadImage();
        product->answerPageWith(17, c.refusals, c.value);
        EXPECT_EQ(loader.Download(), c.ok);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(product->pagesWritten(), c.written);
        EXPECT_EQ(product->pageWriteFrames(), static_cast<int>(c.written.size()) + (c.value == 0x0101 ? 0 : c.refusals));
        EXPECT_EQ(product->finishes(), c.ok ? 1 : 0);
        EXPECT_EQ(pagesNotified, static_cast<int>(c.written.size()));
        device->stop();
        front.clearRecords();
        pagesNotified = 0;
    }
}

// Link failures on a page (no answer, bad checksum, wrong code) are failed
// attempts like a refusal.
TEST_F(Download, LinkErrorsOnAPageAreRetried) {
    Attach(std::make_shared<sim::BootloaderProduct>());
    LoadImage();
    // Frame 1 is the probe, 2 the first page.
    device->addFault(sim::Fault::parse("silent@2"));
    device->addFault(sim::Fault::parse("bad-checksum@3"));
    device->addFault(sim::Fault::parse("wrong-code@4"));
    EXPECT_TRUE(loader.Download());
    EXPECT_EQ(Messages(), (Texts{"Retrying (page 16)", "Retrying (page 16)", "Download complete!"}));
    ExpectImageWritten();
}

// A failed download leaves the device in its bootloader, where the next
// download finds it by the probe.
TEST_F(Download, AfterAFailedPageTheNextDownloadNeedsNoReset) {
    std::shared_ptr<sim::ApplicationProduct> app = sim::ApplicationProduct::make("app-ven");
    Attach(app);
    LoadImage();
    app->answerPageWith(40, 4);
    EXPECT_FALSE(loader.Download());
    EXPECT_EQ(Messages().back(), "Download failed");
    EXPECT_TRUE(app->inBootloader());
    EXPECT_EQ(app->finishes(), 0);

    front.clearRecords();
    EXPECT_TRUE(loader.Download());
    EXPECT_EQ(Messages(), Texts{"Download complete!"});
    EXPECT_EQ(app->resets(), 1);
    EXPECT_FALSE(app->inBootloader());
    ExpectImageWritten();
}

TEST_F(Download, SilentFinishIsReported) {
    Attach(std::make_shared<sim::BootloaderProduct>());
    LoadImage();
    device->addFault(sim::Fault::parse("silent@5"));  // probe, three pages, finish
    EXPECT_FALSE(loader.Download());
    EXPECT_EQ(Messages(), Texts{"Could not complete download"});
    ExpectImageWritten();
}

TEST_F(Download, EmptyImageSendsOnlyProbeAndFinish) {
    Attach(std::make_shared<sim::BootloaderProduct>());
    EXPECT_TRUE(loader.Download());
    EXPECT_EQ(Messages(), Texts{"Download complete!"});
    EXPECT_EQ(product->pageWriteFrames(), 0);
    EXPECT_EQ(device->stats().framesHeard, 2u);
    EXPECT_EQ(pagesNotified, 0);
}

TEST_F(Download, PortThatCannotBeOpenedCannotBeReset) {
    testsupport::TempDir dir;
    loader.SetPortOverride((dir.path() / "no-such-port").string());
    LoadImage();
    EXPECT_FALSE(loader.Download());
    EXPECT_EQ(Messages(), Texts{"Could not reset device"});
    EXPECT_EQ(front.messageBoxes().front().request.icon, ui::MessageIcon::Error);
}

// The device gone in the middle of the pages: a port error inside the loop.
TEST_F(Download, LineHangingUpDuringThePagesFailsTheDownload) {
    Attach(std::make_shared<sim::BootloaderProduct>());
    LoadImage();
    device->addFault(sim::Fault::parse("hangup@3"));
    EXPECT_FALSE(loader.Download());
    EXPECT_EQ(Messages(), Texts{"Download failed"});
    EXPECT_EQ(pagesNotified, 1);
}

// A device that never wakes costs the whole poll (50 x 100 ms), then the
// first page fails with two retry messages.
TEST_F(Download, DeviceThatNeverWakesFailsOnTheFirstPage) {
    std::shared_ptr<sim::ApplicationProduct> app = sim::ApplicationProduct::make("app-kb-pv1");
    app->setBootMs(600000);
    Attach(app);
    LoadImage();
    EXPECT_FALSE(loader.Download());
    EXPECT_EQ(Messages(), (Texts{"Retrying (page 16)", "Retrying (page 16)", "Download failed"}));
    EXPECT_EQ(app->resets(), 1);
    EXPECT_EQ(app->pageWriteFrames(), 0);
}

}  // namespace
