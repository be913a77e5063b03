/*
 * Simulates the bootloader side of a download. onFrame drops frames heard at another rate,
 * bootloaderFrame takes mutex_ and sends each frame to the probe answer, the finish answer or
 * pageWrite, and answer builds every short reply together with its delay. Page writes pass through
 * the refusal table set by answerPageWith before they touch memory_. Every counter the accessors
 * return is read and written under the same mutex.
 */
#include "sim/bootloader_product.h"

#include <algorithm>

namespace sim {

BootloaderProduct::BootloaderProduct(BootloaderOptions options)
    : options_(options), memory_(kMemorySize, 0xFF) {}

// An attempts count of zero or less removes any refusal queued for the page, so its next write is
// accepted.
void BootloaderProduct::answerPageWith(int index, int attempts, std::uint16_t value) {
    std::lock_guard lock(mutex_);
    if (attempts > 0)
        refusals_[index] = {attempts, value};
    else
        refusals_.erase(index);
}

void BootloaderProduct::setPageWriteMs(std::uint32_t ms) {
    std::lock_guard lock(mutex_);
    options_.pageWriteMs = ms;
}

Bytes BootloaderProduct::memory() const {
    std::lock_guard lock(mutex_);
    return memory_;
}

std::vector<int> BootloaderProduct::pagesWritten() const {
    std::lock_guard lock(mutex_);
    return written_;
}

int BootloaderProduct::pageWriteFrames() const {
    std::lock_guard lock(mutex_);
    return pageFrames_;
}

int BootloaderProduct::probesAnswered() const {
    std::lock_guard lock(mutex_);
    return probes_;
}

int BootloaderProduct::finishes() const {
    std::lock_guard lock(mutex_);
    return finishes_;
}

bool BootloaderProduct::listensAt(std::uint32_t baud) const { return baud == kBaud; }

Reply BootloaderProduct::onFrame(const Frame& frame, const LineState& line) {
    // A frame of uncertain rate is judged by the rate the port has now.
    if (!line.baudCertain && line.baud != kBaud) return {};
    return bootloaderFrame(frame);
}

Reply BootloaderProduct::answer(const Frame& request, std::uint8_t code, std::uint16_t value,
                                std::uint32_t workMs) const {
    // Example: a 4-byte short request at 115200 baud adds (4*10*1000 + 57600) / 115200 = 0 ms, and
    // a 69-byte page frame (code, n, 66 data bytes, check) adds (690000 + 57600) / 115200 = 6 ms.
    std::uint32_t delay = workMs;
    if (options_.requestLineTime)  // 10 bits per byte, rounded to the nearest ms
        delay += static_cast<std::uint32_t>((request.raw.size() * 10 * 1000 + kBaud / 2) / kBaud);
    return {ReplyChunk::shortFrame(code, value, delay)};
}

Reply BootloaderProduct::bootloaderFrame(const Frame& frame) {
    std::lock_guard lock(mutex_);
    // Long page frames are tested before the checksum so that a damaged page still gets a refusal;
    // any other bad or long frame gets no answer at all.
    if (frame.code == kCmdPageWrite && frame.isLong) return pageWrite(frame);
    if (!frame.checksumOk || frame.isLong) return {};
    switch (frame.code) {
    case kCmdBootloader:
        ++probes_;
        return answer(frame, kCmdBootloader, options_.readyValue, 0);
    case kCmdFinish: {
        ++finishes_;
        Reply reply = answer(frame, kCmdFinish, 0, 0);
        // finished runs with mutex_ still held and after the reply is built, so an override must
        // not lock mutex_ again, because std::mutex is not recursive.
        finished();
        return reply;
    }
    default:
        return {};
    }
}

Reply BootloaderProduct::pageWrite(const Frame& frame) {
    ++pageFrames_;
    // A damaged or malformed page is refused, so the host sends it again.
    if (!frame.checksumOk || frame.data.size() != 2 + kPageSize) return answer(frame, kCmdPageAck, 0, 0);
    // The address is little-endian: data bytes 0x00, 0x04 give 0x0400, page index 16, the first
    // page above kProtectedEnd.
    const unsigned address = frame.data[0] | static_cast<unsigned>(frame.data[1]) << 8;
    // Misaligned or protected addresses get value 0 and leave memory_, written_ and the refusal
    // table unchanged.
    if (address % kPageSize != 0 || address < kProtectedEnd) return answer(frame, kCmdPageAck, 0, 0);
    const int index = static_cast<int>(address / kPageSize);
    std::uint16_t value = 0x0001;
    // Each page frame that gets this far uses one queued attempt; once the last attempt is used
    // the entry is erased and the next write of that page is accepted.
    if (auto special = refusals_.find(index); special != refusals_.end()) {
        value = special->second.second;
        if (--special->second.first <= 0) refusals_.erase(special);
    }
    // Only the low byte decides, so a value such as 0x0101 still writes the page.
    if ((value & 0xFF) == 1) {
        std::copy(frame.data.begin() + 2, frame.data.end(), memory_.begin() + address);
        written_.push_back(index);
    }
    // The pageWriteMs work delay is added whether the page was written or refused by the table.
    return answer(frame, kCmdPageAck, value, options_.pageWriteMs);
}

}  // namespace sim
