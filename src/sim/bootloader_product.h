#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "sim/product.h"

namespace sim {

struct BootloaderOptions {
    // Flash erase and write time of one page, before the page is confirmed.
    std::uint32_t pageWriteMs = 2;
    // Value of the answer to 0x7D: the wake-up poll waits for one other than 0.
    std::uint16_t readyValue = 0x0001;
    // Hold every answer back by the request's own line time at the current
    // rate. A pty hands a whole frame over at once, while a real line takes
    // 10 bits per byte; with the device's pacing on this makes a page cost
    // what it costs on a cable (benchmarks compare with that bound).
    bool requestLineTime = false;
};

// A product waiting in its bootloader (PIC18 class, 64 KB program memory):
// at 115200 baud it answers 0x7D, writes 64-byte pages sent as long frames
// 0x90 [address low, address high, 64 bytes] and confirms each with a short
// frame 0x7F (value 1: written; 0: refused), and answers 0x7E when the
// download is finished. Its own first 1 KB is never written. All members may
// be used from any thread while the device runs.
class BootloaderProduct : public Product {
public:
    static constexpr std::uint32_t kBaud = 115200;
    static constexpr std::size_t kMemorySize = 0x10000;
    static constexpr std::size_t kPageSize = 64;
    static constexpr unsigned kProtectedEnd = 0x400;

    static constexpr std::uint8_t kCmdBootloader = 0x7D;
    static constexpr std::uint8_t kCmdFinish = 0x7E;
    static constexpr std::uint8_t kCmdPageAck = 0x7F;
    static constexpr std::uint8_t kCmdPageWrite = 0x90;

    explicit BootloaderProduct(BootloaderOptions options = {});

    // The next `attempts` writes of page `index` are answered with `value`
    // instead of 0x0001; the page is written only when its low byte is 1.
    void answerPageWith(int index, int attempts, std::uint16_t value = 0x0002);
    void setPageWriteMs(std::uint32_t ms);

    // The program memory; 0xFF where nothing was written.
    Bytes memory() const;
    // Page indices in the order they were written; a page written twice appears twice.
    std::vector<int> pagesWritten() const;
    int pageWriteFrames() const;  // every 0x90 frame heard, written or not
    int probesAnswered() const;   // 0x7D frames answered
    int finishes() const;         // 0x7E frames answered

    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

protected:
    // The bootloader's answer to a frame it hears. Takes mutex_.
    Reply bootloaderFrame(const Frame& frame);
    // After the finish command was answered (mutex_ held): a product with an
    // application starts it here.
    virtual void finished() {}

    mutable std::mutex mutex_;

private:
    Reply answer(const Frame& request, std::uint8_t code, std::uint16_t value, std::uint32_t workMs) const;
    Reply pageWrite(const Frame& frame);

    BootloaderOptions options_;
    Bytes memory_;
    std::map<int, std::pair<int, std::uint16_t>> refusals_;  // page -> attempts left, value
    std::vector<int> written_;
    int pageFrames_ = 0;
    int probes_ = 0;
    int finishes_ = 0;
};

}  // namespace sim
