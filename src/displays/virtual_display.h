#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "sim/frame_log.h"
#include "sim/product.h"

class CPavoCodec;

namespace sim {

// A floor display's memory behind the display commands, at one line rate:
//   0x21 value 0  -> 0x21, 0           (begin a transfer)
//   0x22 address  -> 0x22, the byte there
//   0x29 address  -> 0x29, address     (current address)
//   0x23 value    -> 0x23, value       (low byte stored at the current address)
//   0x25          -> 0x25, major << 8 | minor
//   0x26          -> 0x26, model << 8 | variant
// Frames with a bad checksum get no answer; other frames go to onOtherFrame.
// Addresses beyond the memory read as 0xFF and take no writes. Every heard
// frame is logged. All members may be used from any thread while the device runs.
class VirtualDisplay : public Product {
public:
    static constexpr std::size_t kMemorySize = 1024;

    VirtualDisplay(std::uint16_t identification, std::uint16_t firmware, std::uint32_t baud);

    void setIdentification(std::uint16_t identification);
    void setFirmware(std::uint16_t firmware);
    std::uint16_t identification() const;
    std::uint16_t firmware() const;

    // "2.20" (major.minor, the minor in decimal as the page shows it) or a
    // number such as 0x0214; std::invalid_argument otherwise.
    static std::uint16_t parseFirmware(std::string_view text);
    // --firmware VERSION.
    bool setOption(std::string_view name, std::string_view value) override;

    std::uint8_t byte(std::uint16_t address) const;
    void setByte(std::uint16_t address, std::uint8_t value);
    // The display data of the codec as a write of it leaves the memory.
    void storeDisplayData(const CPavoCodec& codec);

    std::vector<Frame> frames() const;
    void clearLog();

    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

protected:
    virtual Reply onOtherFrame(const Frame& frame, const LineState& line);

private:
    mutable std::mutex mutex_;
    std::uint16_t identification_;
    std::uint16_t firmware_;
    std::uint32_t baud_;
    std::uint16_t address_ = 0;
    std::array<std::uint8_t, kMemorySize> memory_{};
    FrameLog log_;
};

}  // namespace sim
