// vokarapro-cli flash against virtual application products on a
// pseudo-terminal, in process: the hardware check by file name, the questions
// answered by --yes / --no or left unanswered, the image in the product's memory.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "firmware/firmware_loader.h"
#include "platform/resources.h"
#include "sim/application_product.h"
#include "sim/virtual_device.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

class FlashCli : public ::testing::Test {
protected:
    // A product of the given model and a firmware file named for `tag`.
    void start(std::string_view model, const std::string& fileName) {
        product = std::shared_ptr<sim::ApplicationProduct>(sim::ApplicationProduct::make(model));
        ASSERT_TRUE(product);
        device = std::make_unique<sim::VirtualDevice>(product);
        device->start();
        file = (config.path() / fileName).string();
        std::ofstream(file, std::ios::binary) << *platform::findResource("firmware/214.hex");
    }

    testsupport::CliResult flash(std::vector<std::string> global) {
        global.insert(global.end(), {"--port", device->portPath(), "flash", file});
        return testsupport::runCli(std::move(global));
    }

    testsupport::ScopedConfigHome config;
    std::shared_ptr<sim::ApplicationProduct> product;
    std::unique_ptr<sim::VirtualDevice> device;
    std::string file;
};

TEST_F(FlashCli, MatchingProductGetsTheImage) {
    start("app-pl-pv1", "display.pl.pv1.hex");
    const auto r = flash({"--yes"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("bytes downloaded"), std::string::npos) << r.out;

    FirmwareLoader image;
    ASSERT_TRUE(image.LoadHexFile(file).IsLoaded());
    const auto memory = product->memory();
    for (int i = 0; i < image.GetPageCount(); ++i) {
        const HexPage& page = image.GetPage(i);
        if (!page.used) continue;
        for (std::size_t b = 0; b < HexPage::kSize; ++b)
            ASSERT_EQ(memory[i * HexPage::kSize + b], page.data[b]) << "page " << i << " byte " << b;
    }
}

TEST_F(FlashCli, WrongProductAnsweredNoLeavesItAlone) {
    start("app-ven", "display.pl.pv1.hex");
    const auto r = flash({"--no"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(product->pagesWritten().empty());
}

TEST_F(FlashCli, QuestionWithoutAnAnswerStopsWithStatus2) {
    start("app-ven", "display.pl.pv1.hex");
    const auto r = flash({});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("--yes or --no"), std::string::npos) << r.err;
    EXPECT_TRUE(product->pagesWritten().empty());
}

// --yes answers routine questions only: the wrong-type warning needs --force
// as well, else the command stops before the bootloader hears anything.
TEST_F(FlashCli, WrongProductNeedsForceBesideYes) {
    start("app-ven", "display.pl.pv1.hex");
    const auto refused = flash({"--yes"});
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_NE(refused.err.find("WRONG TYPE"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out.find("downloaded"), std::string::npos) << refused.out;
    EXPECT_TRUE(product->pagesWritten().empty());

    const auto forced = flash({"--yes", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_FALSE(product->pagesWritten().empty());
}

}  // namespace
