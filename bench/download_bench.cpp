// Firmware download figures: a 60 KB image into the virtual bootloader,
// paced at 115200 baud with a 2 ms write time per page, against the bound the
// wire and the device set:
//   pages x ((69 + 4) bytes x 10 / 115200 s + 2 ms)
// (a 66-byte page frame plus its 3 framing bytes out, a 4-byte confirmation
// back). The device's pacing covers its answers; the request's own line time
// is added by the product (BootloaderOptions::requestLineTime), since a pty
// hands the whole frame over at once.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "firmware/firmware_loader.h"
#include "sim/bootloader_product.h"
#include "sim/virtual_device.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kImageBytes = 60 * 1024;
constexpr double kBaud = 115200;
constexpr double kWriteMs = 2;

struct Run {
    bool ok = false;
    double seconds = 0;
    std::vector<double> pageMs;  // between two page notifications
    int retries = 0;             // page frames sent again (an answer later than 100 ms)
};

Run download(int pageWriteMs) {
    sim::BootloaderOptions options;
    options.pageWriteMs = static_cast<std::uint32_t>(pageWriteMs);
    options.requestLineTime = true;
    auto product = std::make_shared<sim::BootloaderProduct>(options);
    sim::DeviceOptions deviceOptions;
    deviceOptions.pacing = true;
    sim::VirtualDevice device(product, deviceOptions);
    device.start();

    FirmwareLoader loader;
    std::vector<std::uint8_t> image(kImageBytes);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    loader.WriteBytes(FirmwareLoader::kFirstWritableAddress, image.size(), image.data());
    loader.SetPortOverride(device.portPath());

    Run run;
    Clock::time_point last;
    loader.SetPageWrittenHandler([&] {
        const auto now = Clock::now();
        if (last != Clock::time_point{}) run.pageMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    });
    const auto t0 = Clock::now();
    run.ok = loader.Download();
    run.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    device.stop();
    std::vector<int> written = product->pagesWritten();
    std::sort(written.begin(), written.end());
    written.erase(std::unique(written.begin(), written.end()), written.end());
    if (written.size() != static_cast<std::size_t>(loader.CountUsedPages())) run.ok = false;
    run.retries = product->pageWriteFrames() - loader.CountUsedPages();
    return run;
}

}  // namespace

int main() {
    ui::HeadlessFrontEnd front;
    ui::FrontEnd::install(&front);

    const int pages = static_cast<int>(kImageBytes / 64);
    const double pageBoundMs = (69 + 4) * 10 / kBaud * 1000 + kWriteMs;
    const double bound = pages * pageBoundMs / 1000;

    std::printf("download of %zu bytes (%d pages) at 115200 baud, %.0f ms write time per page\n", kImageBytes, pages,
                kWriteMs);
    Run run = download(static_cast<int>(kWriteMs));
    if (!run.ok) {
        std::printf("    the download failed:");
        for (const auto& box : front.messageBoxes()) std::printf(" \"%s\"", box.request.text.c_str());
        std::printf("\n");
        ui::FrontEnd::install(nullptr);
        return 1;
    }
    std::sort(run.pageMs.begin(), run.pageMs.end());
    const auto at = [&](double q) { return run.pageMs[static_cast<std::size_t>(q * (run.pageMs.size() - 1))]; };
    std::printf("    time %.3f s, bound %.3f s (%.3f ms per page), ratio %.3f (aim: below 1.05)\n", run.seconds, bound,
                pageBoundMs, run.seconds / bound);
    std::printf("    per page: median %.3f ms (%.3f x bound), p10 %.3f ms, p90 %.3f ms, max %.3f ms; %d page(s) sent again\n",
                at(0.5), at(0.5) / pageBoundMs, at(0.1), at(0.9), run.pageMs.back(), run.retries);
    ui::FrontEnd::install(nullptr);
    return 0;
}
