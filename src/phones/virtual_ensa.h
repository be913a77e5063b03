#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "phones/ensa_encoding.h"
#include "phones/ensa_protocol.h"
#include "sim/frame_log.h"
#include "sim/product.h"

namespace sim {

// The Vokara Ensa telephone at 9600 baud: thirteen items by item number, each
// with a contact type, a unit code and 32-bit value, and an alarm code, and
// three summary alarms' input pairs, moved with the commands of
// ensa_protocol.h. A request for an item that has no such setting, or a write
// of a setting the telephone does not define, is not answered; nor is a frame
// with a bad checksum. Every frame heard is logged.
// All members may be used from any thread while the device runs.
class VirtualEnsa : public Product {
public:
    struct Item {
        std::uint8_t contact = ensa::kContactNo;
        std::uint8_t unitCode = ensa::kUnitNone;
        std::uint32_t value = 0;
        ensa::Code code;
        bool operator==(const Item&) const = default;
    };
    struct SummaryInputs {
        std::uint8_t first = ensa::kSummaryNotUsed;
        std::uint8_t second = ensa::kSummaryNotUsed;
        bool operator==(const SummaryInputs&) const = default;
    };
    struct Configuration {
        std::array<Item, ensa::kItemCount> items{};
        std::array<SummaryInputs, ensa::kSummaryCount> summaries{};
        bool operator==(const Configuration&) const = default;
    };

    static constexpr std::uint16_t kSoftwareVersion = 0x0104;  // 1.4
    static constexpr std::uint16_t kHardwareVersion = 0x0002;  // "1.1"
    static constexpr std::uint16_t kSoftwareDate = 0x9B17;     // 09-11-23

    // The telephone as it leaves the factory: the page's default settings.
    VirtualEnsa();
    static Configuration factoryConfiguration();

    Configuration configuration() const;
    void setConfiguration(const Configuration& configuration);
    Item item(int n) const;
    void setItem(int n, const Item& item);
    void setSummary(int k, SummaryInputs inputs);

    void setSoftwareVersion(std::uint16_t reply);
    void setHardwareVersion(std::uint16_t reply);
    void setSoftwareDate(std::uint16_t reply);

    // Closing commands heard.
    int closings() const;
    // The frames heard, oldest first.
    std::vector<Frame> frames() const { return log_.frames(); }
    void clearLog() { log_.clear(); }
    bool waitForFrames(std::size_t count, std::chrono::milliseconds timeout) const { return log_.waitFor(count, timeout); }

    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

private:
    Reply onShortFrame(const Frame& frame);
    Reply onLongFrame(const Frame& frame);

    mutable std::mutex mutex_;
    Configuration configuration_;
    std::uint16_t softwareVersion_ = kSoftwareVersion;
    std::uint16_t hardwareVersion_ = kHardwareVersion;
    std::uint16_t softwareDate_ = kSoftwareDate;
    int closings_ = 0;
    FrameLog log_;
};

}  // namespace sim
