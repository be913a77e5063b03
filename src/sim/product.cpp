/*
 * Builds reply chunks that record their frame length: 4 for a short frame, the data size plus 3
 * for a long one, and 0 for raw bytes. By default a product hears every rate and takes no option.
 */
#include "sim/product.h"

#include <utility>

namespace sim {

ReplyChunk ReplyChunk::shortFrame(std::uint8_t code, std::uint16_t value, std::uint32_t delayMs) {
    return {makeShortFrame(code, value), delayMs, 4};
}

ReplyChunk ReplyChunk::longFrame(std::uint8_t code, std::span<const std::uint8_t> data, std::uint32_t delayMs) {
    return {makeLongFrame(code, data), delayMs, data.size() + 3};
}

ReplyChunk ReplyChunk::raw(Bytes bytes, std::uint32_t delayMs) { return {std::move(bytes), delayMs, 0}; }

bool Product::listensAt(std::uint32_t) const { return true; }

bool Product::setOption(std::string_view, std::string_view) { return false; }

}  // namespace sim
