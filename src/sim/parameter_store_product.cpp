/*
 * Serves the generic parameter transfer from a locked map of values by id. onFrame answers reads
 * (0x91) and writes (0x90) itself, drops bad-checksum frames, and passes every other frame to
 * onOtherFrame for subclasses. The setters and getters let tests seed and inspect the same map
 * from other threads.
 */
#include "sim/parameter_store_product.h"

#include <algorithm>

namespace sim {

ParameterStoreProduct::ParameterStoreProduct(Parameters initial) : parameters_(std::move(initial)) {}

void ParameterStoreProduct::set(std::uint16_t id, Bytes value) {
    std::lock_guard lock(mutex_);
    parameters_[id] = std::move(value);
}

void ParameterStoreProduct::erase(std::uint16_t id) {
    std::lock_guard lock(mutex_);
    parameters_.erase(id);
}

std::optional<Bytes> ParameterStoreProduct::get(std::uint16_t id) const {
    std::lock_guard lock(mutex_);
    auto it = parameters_.find(id);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

ParameterStoreProduct::Parameters ParameterStoreProduct::parameters() const {
    std::lock_guard lock(mutex_);
    return parameters_;
}

void ParameterStoreProduct::setAcceptUnknown(bool accept) {
    std::lock_guard lock(mutex_);
    acceptUnknown_ = accept;
}

void ParameterStoreProduct::setBaudRates(std::vector<std::uint32_t> rates) {
    std::lock_guard lock(mutex_);
    rates_ = std::move(rates);
}

std::vector<Frame> ParameterStoreProduct::frames() const { return log_.frames(); }

void ParameterStoreProduct::clearLog() { log_.clear(); }

bool ParameterStoreProduct::listensAt(std::uint32_t baud) const {
    std::lock_guard lock(mutex_);
    return rates_.empty() || std::find(rates_.begin(), rates_.end(), baud) != rates_.end();
}

Reply ParameterStoreProduct::onFrame(const Frame& frame, const LineState& line) {
    // Made before anything else, so every return below, the bad-checksum one included, passes
    // through it.
    const FrameLog::AddOnReturn logged(log_, frame);
    {
        std::lock_guard lock(mutex_);
        if (!frame.checksumOk) return {};
        // A transfer needs at least the two id bytes; a 0x91 or 0x90 frame shorter than that falls
        // through to onOtherFrame.
        const bool transfer = frame.isLong && (frame.code == 0x91 || frame.code == 0x90) && frame.data.size() >= 2;
        if (transfer) {
            // The id is little-endian: data 0x34 0x12 gives id 0x1234.
            const auto id = static_cast<std::uint16_t>(frame.data[0] | frame.data[1] << 8);
            Bytes answer{frame.data[0], frame.data[1]};
            if (frame.code == 0x91) {
                if (auto it = parameters_.find(id); it != parameters_.end()) {
                    // One frame holds 255 data bytes: the id and 253 of the value.
                    const std::size_t n = std::min<std::size_t>(it->second.size(), 253);
                    answer.insert(answer.end(), it->second.begin(), it->second.begin() + static_cast<long>(n));
                }
            } else if (acceptUnknown_ || parameters_.count(id)) {
                parameters_[id] = Bytes(frame.data.begin() + 2, frame.data.end());
            }
            return {ReplyChunk::longFrame(frame.code, answer)};
        }
    }
    // The lock is released first because std::mutex is not recursive, and a subclass may call set
    // or get from onOtherFrame.
    return onOtherFrame(frame, line);
}

Reply ParameterStoreProduct::onOtherFrame(const Frame&, const LineState&) { return {}; }

}  // namespace sim
