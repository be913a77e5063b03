/*
 * Models a sparse flash memory as 4096-byte pages in a map, so absent pages and bytes past the
 * size read 0xFF. answer decodes the sound memory commands under the mutex through the private
 * helpers byteAt, store and fill, which expect the lock to be held. The public methods take the
 * lock themselves, and placeSound builds on write.
 */
#include "sim/sound_memory.h"

#include <algorithm>

namespace sim {
namespace {

// Reads four bytes from at, most significant first: 00 12 34 56 gives 0x00123456. The caller
// checks that at + 3 is in range.
std::uint32_t BigEndian(const Bytes& data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) << 24 | static_cast<std::uint32_t>(data[at + 1]) << 16 |
           static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
}

}  // namespace

SoundMemory::SoundMemory(std::uint32_t size) : size_(size) {}

std::uint8_t SoundMemory::byteAt(std::uint32_t address) const {
    if (address >= size_) return 0xFF;
    auto it = pages_.find(address / kPageSize);
    return it == pages_.end() ? 0xFF : it->second[address % kPageSize];
}

void SoundMemory::store(std::uint32_t address, std::uint8_t value) {
    // Writes past the size or inside [protectedBegin_, protectedEnd_) are dropped silently; with
    // both at 0, nothing is protected.
    if (address >= size_ || (address >= protectedBegin_ && address < protectedEnd_)) return;
    auto [it, added] = pages_.try_emplace(address / kPageSize);
    // A new page starts erased, so bytes of it that were never stored still read 0xFF.
    if (added) it->second.fill(0xFF);
    it->second[address % kPageSize] = value;
}

void SoundMemory::fill(std::uint32_t address, std::uint32_t length) {
    // The bound is computed in 64 bits so address + length cannot wrap. Only existing pages are
    // reset, since absent ones already read 0xFF, and no page is freed.
    for (std::uint64_t a = address; a < std::uint64_t{address} + length && a < size_; ++a) {
        auto it = pages_.find(static_cast<std::uint32_t>(a / kPageSize));
        if (it != pages_.end()) it->second[a % kPageSize] = 0xFF;
    }
}

Bytes SoundMemory::read(std::uint32_t address, std::size_t length) const {
    std::lock_guard lock(mutex_);
    Bytes out(length);
    for (std::size_t i = 0; i < length; ++i) out[i] = byteAt(static_cast<std::uint32_t>(address + i));
    return out;
}

void SoundMemory::write(std::uint32_t address, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < bytes.size(); ++i) store(static_cast<std::uint32_t>(address + i), bytes[i]);
}

void SoundMemory::eraseAll() {
    std::lock_guard lock(mutex_);
    pages_.clear();
}

void SoundMemory::placeSound(std::uint32_t indexBase, std::uint8_t slot, std::uint32_t address, std::uint8_t format,
                             std::uint8_t attribute, const std::string& name,
                             std::span<const std::uint8_t> deviceBytes) {
    Bytes header(32, 0);
    header[0] = format;
    header[1] = attribute;
    const auto count = static_cast<std::uint32_t>(deviceBytes.size());
    // The byte count is little-endian at header bytes 2 to 5: 1000 bytes give E8 03 00 00. The
    // name fills at most bytes 6 to 30, and the rest stays 0.
    for (int i = 0; i < 4; ++i) header[2 + i] = static_cast<std::uint8_t>(count >> (8 * i));
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 25), header.begin() + 6);
    write(address, header);
    write(address + 32, deviceBytes);
    const Bytes entry{static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                      static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 24)};
    // Index entries grow downward from indexBase: slot 0 is at indexBase and slot 1 four bytes
    // below it. The address is stored little-endian.
    write(indexBase - 4u * slot, entry);
}

std::uint32_t SoundMemory::indexEntry(std::uint32_t indexBase, std::uint8_t slot) const {
    const Bytes e = read(indexBase - 4u * slot, 4);
    return static_cast<std::uint32_t>(e[0] | e[1] << 8 | e[2] << 16) | static_cast<std::uint32_t>(e[3]) << 24;
}

void SoundMemory::setWriteProtected(std::uint32_t begin, std::uint32_t end) {
    std::lock_guard lock(mutex_);
    protectedBegin_ = begin;
    protectedEnd_ = end;
}

void SoundMemory::setEraseMs(std::uint32_t indexMs, std::uint32_t memoryMs) {
    std::lock_guard lock(mutex_);
    eraseIndexMs_ = indexMs;
    eraseMemoryMs_ = memoryMs;
}

std::vector<std::uint8_t> SoundMemory::played() const {
    std::lock_guard lock(mutex_);
    return played_;
}

bool SoundMemory::waitForPlayed(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return playedChanged_.wait_for(lock, timeout, [&] { return played_.size() >= count; });
}

int SoundMemory::stops() const {
    std::lock_guard lock(mutex_);
    return stops_;
}

int SoundMemory::erasesOfMemory() const {
    std::lock_guard lock(mutex_);
    return erasesOfMemory_;
}

int SoundMemory::erasesOfIndex() const {
    std::lock_guard lock(mutex_);
    return erasesOfIndex_;
}

int SoundMemory::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

int SoundMemory::reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
}

std::optional<Reply> SoundMemory::answer(const Frame& frame) {
    // A command is claimed by code and frame kind before the checksum is checked, so a damaged one
    // of ours gets no answer instead of going to the twin.
    const bool ours = frame.isLong ? (frame.code == 0x87 || frame.code == 0x8E || frame.code == 0x88 || frame.code == 0x8C)
                                   : (frame.code == 0x50 || frame.code == 0x53);
    if (!ours) return std::nullopt;
    if (!frame.checksumOk) return Reply{};
    std::lock_guard lock(mutex_);
    const Bytes& d = frame.data;
    switch (frame.code) {
        case 0x87: {
            if (d.size() != 5) return Reply{};
            ++reads_;
            const std::uint32_t address = BigEndian(d, 0);
            Bytes data(d[4]);
            for (std::size_t i = 0; i < data.size(); ++i) data[i] = byteAt(static_cast<std::uint32_t>(address + i));
            return Reply{ReplyChunk::longFrame(0x07, data)};
        }
        case 0x8E: {
            // The length must be exactly 5 + n; protected bytes are acknowledged but not stored.
            if (d.size() < 5 || d[4] > 32 || d.size() != 5u + d[4]) return Reply{};
            ++writes_;
            const std::uint32_t address = BigEndian(d, 0);
            for (std::size_t i = 0; i < d[4]; ++i) store(static_cast<std::uint32_t>(address + i), d[5 + i]);
            return Reply{ReplyChunk::shortFrame(0x0E, 0)};
        }
        case 0x88: {
            if (d.size() != 4) return Reply{};
            ++erasesOfIndex_;
            const std::uint32_t base = BigEndian(d, 0);
            const std::uint64_t end = std::uint64_t{base} + 4;
            // The band is the 160 bytes ending just before base + 4: base 1000 clears 844 to 1003.
            // For a base below 156, the band is clipped at address 0.
            const std::uint64_t first = end >= kIndexSize ? end - kIndexSize : 0;
            fill(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end - first));
            return Reply{ReplyChunk::shortFrame(0x08, 0, eraseIndexMs_)};
        }
        case 0x8C: {
            // Any other key, like a wrong length, is dropped without an answer and without being
            // counted.
            if (d.size() != 4 || BigEndian(d, 0) != kEraseKey) return Reply{};
            ++erasesOfMemory_;
            pages_.clear();
            return Reply{ReplyChunk::shortFrame(0x0C, 0, eraseMemoryMs_)};
        }
        case 0x50:
            // The slot is the high byte of the short frame's value; play gets no reply.
            played_.push_back(frame.high());
            playedChanged_.notify_all();
            return Reply{};
        // Only 0x53 reaches here, since ours admits no other short code.
        default:  // 0x53
            ++stops_;
            return Reply{ReplyChunk::shortFrame(0x53, 0)};
    }
}

}  // namespace sim
