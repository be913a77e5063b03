#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "sim/frame_log.h"
#include "sim/product.h"

namespace sim {

// A product that keeps its settings as parameters by 16-bit id, moved with
// the generic parameter transfer:
//   0x91 [id lo, id hi]          -> 0x91 [id lo, id hi, value...]  (unknown id: the id only)
//   0x90 [id lo, id hi, value...] -> 0x90 [id lo, id hi]            (the value is stored)
// Frames with a bad checksum are not answered; other frames go to
// onOtherFrame, where a product page's device (identification, begin and end
// of programming) adds its own commands. Every heard frame is logged.
// All members may be used from any thread while the device runs.
class ParameterStoreProduct : public Product {
public:
    using Parameters = std::map<std::uint16_t, Bytes>;

    explicit ParameterStoreProduct(Parameters initial = {});

    void set(std::uint16_t id, Bytes value);
    void erase(std::uint16_t id);
    std::optional<Bytes> get(std::uint16_t id) const;
    Parameters parameters() const;

    // Whether a write of an id the store does not hold is taken (default) or
    // answered without storing.
    void setAcceptUnknown(bool accept);
    // Rates the product hears; empty (the default) means every rate.
    void setBaudRates(std::vector<std::uint32_t> rates);

    // The frames heard, oldest first (the most recent ones, at most some ten thousands).
    std::vector<Frame> frames() const;
    void clearLog();

    bool listensAt(std::uint32_t baud) const override;
    Reply onFrame(const Frame& frame, const LineState& line) override;

protected:
    virtual Reply onOtherFrame(const Frame& frame, const LineState& line);

private:
    mutable std::mutex mutex_;
    Parameters parameters_;
    bool acceptUnknown_ = true;
    std::vector<std::uint32_t> rates_;
    FrameLog log_;
};

}  // namespace sim
