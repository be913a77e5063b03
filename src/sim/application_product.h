#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "sim/bootloader_product.h"

namespace sim {

// A product running its application firmware, as the firmware page's hardware
// check meets it: it answers its identification queries at its own baud rate
// and restarts into its bootloader on the reset request (the short frame 0x7D
// value 0 at 9600 baud). In the bootloader it is a BootloaderProduct; the
// finish command starts the (new) application again.
class ApplicationProduct : public BootloaderProduct {
public:
    struct Answer {
        std::uint8_t query;   // short command, value 0
        std::uint16_t value;  // what the application answers
    };

    // The application of one row of the firmware page's identification table.
    struct Model {
        std::string_view name;  // `vokarapro-cli simulate` name
        std::string_view tag;   // file-name tag of its firmware images
        std::string_view description;
        std::uint32_t baud;
        std::span<const Answer> answers;
    };

    static constexpr std::uint32_t kResetBaud = 9600;

    ApplicationProduct(std::uint32_t baud, std::vector<Answer> answers, BootloaderOptions options = {});

    // One per identification row, in the table's order.
    static std::span<const Model> models();
    // The product of the model with that name or tag, or null.
    static std::unique_ptr<ApplicationProduct> make(std::string_view nameOrTag, BootloaderOptions options = {});

    // Time from the reset request until the bootloader answers; frames before are lost.
    void setBootMs(std::uint32_t ms);
    // Starts the product in its bootloader (a download that failed before) or its application.
    void setInBootloader(bool inBootloader);
    bool inBootloader() const;
    int resets() const;  // reset requests taken
    std::uint32_t baud() const { return baud_; }

    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

protected:
    void finished() override;

private:
    using Clock = std::chrono::steady_clock;

    const std::uint32_t baud_;
    const std::vector<Answer> answers_;
    bool inBootloader_ = false;
    Clock::time_point awakeAt_{};
    std::chrono::milliseconds bootTime_{0};
    int resets_ = 0;
};

}  // namespace sim
