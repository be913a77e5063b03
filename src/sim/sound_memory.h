#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/product.h"

namespace sim {

// The sound memory of the announcers and of the sound-capable floor display:
// M bytes (16 MB unless the twin says otherwise), sparse, 0xFF where erased
// or never written. It answers the sound memory commands, addresses big-endian:
//   0x87 [address, n]            -> long 0x07 [n bytes]    (0xFF beyond M)
//   0x8E [address, n, n bytes]   -> short 0x0E, 0          (n <= 32; stored)
//   0x88 [index base]            -> short 0x08, 0          (the 160-byte index
//                                   band ending at index base + 3 reads 0xFF)
//   0x8C [29 D9 DF 18]           -> short 0x0C, 0          (all of it reads 0xFF;
//                                   any other key: ignored, no answer)
//   0x50 slot, 0  (short)        -> nothing; the slot is played
//   0x53 (short)                 -> short 0x53, 0; playing stops
// Frames with a bad checksum or a wrong length are not answered.
//
// A product twin embeds one and hands it every frame first:
//
//   Reply VirtualCantor::onFrame(const Frame& f, const LineState& line) {
//       if (auto reply = memory_.answer(f)) return *reply;
//       ... the twin's own commands ...
//   }
//
// The twin runs at 115200 baud (listensAt); faults and pacing come from the
// VirtualDevice serving it. All members may be used from any thread.
class SoundMemory {
public:
    static constexpr std::uint32_t kDefaultSize = 16777216;
    static constexpr std::uint32_t kBaud = 115200;
    static constexpr std::uint32_t kIndexSize = 160;
    static constexpr std::uint32_t kEraseKey = 0x29D9DF18;

    explicit SoundMemory(std::uint32_t size = kDefaultSize);

    std::uint32_t size() const { return size_; }

    // The answer to a sound memory command; nullopt for any other frame.
    std::optional<Reply> answer(const Frame& frame);

    Bytes read(std::uint32_t address, std::size_t length) const;
    void write(std::uint32_t address, std::span<const std::uint8_t> bytes);
    void eraseAll();
    // A sound as the store lays it out: the 32-byte header (format,
    // attribute, count, name) at address, the device bytes behind it, and
    // slot's index entry below indexBase (the data limit - 4).
    void placeSound(std::uint32_t indexBase, std::uint8_t slot, std::uint32_t address, std::uint8_t format,
                    std::uint8_t attribute, const std::string& name, std::span<const std::uint8_t> deviceBytes);
    // The header address in slot's index entry (0xFFFFFFFF: empty).
    std::uint32_t indexEntry(std::uint32_t indexBase, std::uint8_t slot) const;

    // A worn part of the memory: writes to [begin, end) are acknowledged but
    // not stored.
    void setWriteProtected(std::uint32_t begin, std::uint32_t end);
    // How long an erase takes before it is answered.
    void setEraseMs(std::uint32_t indexMs, std::uint32_t memoryMs);

    // The slots played, oldest first, and how often playing was stopped.
    std::vector<std::uint8_t> played() const;
    int stops() const;
    // Blocks until count slots were played in all or the time is over; true
    // if they were. The play command gets no answer, so a program is done
    // with it before the product has heard it.
    bool waitForPlayed(std::size_t count, std::chrono::milliseconds timeout) const;
    // Counts of the commands heard with a good checksum.
    int erasesOfMemory() const;
    int erasesOfIndex() const;
    int writes() const;
    int reads() const;

private:
    static constexpr std::uint32_t kPageSize = 4096;
    using Page = std::array<std::uint8_t, kPageSize>;

    std::uint8_t byteAt(std::uint32_t address) const;
    void store(std::uint32_t address, std::uint8_t value);
    void fill(std::uint32_t address, std::uint32_t length);

    const std::uint32_t size_;
    mutable std::mutex mutex_;
    mutable std::condition_variable playedChanged_;
    std::map<std::uint32_t, Page> pages_;
    std::uint32_t protectedBegin_ = 0;
    std::uint32_t protectedEnd_ = 0;
    std::uint32_t eraseIndexMs_ = 0;
    std::uint32_t eraseMemoryMs_ = 0;
    std::vector<std::uint8_t> played_;
    int stops_ = 0;
    int erasesOfMemory_ = 0;
    int erasesOfIndex_ = 0;
    int writes_ = 0;
    int reads_ = 0;
};

}  // namespace sim
