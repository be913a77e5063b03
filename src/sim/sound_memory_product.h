#pragma once
#include <cstdint>

#include "sim/product.h"
#include "sim/sound_memory.h"

namespace sim {

// A sound memory alone at 115200 baud, with nothing else of a product: for
// the sound store's tests and for trying the sound commands by hand
// (`vokarapro-cli simulate sound-memory`). Other frames get no answer.
class SoundMemoryProduct : public Product {
public:
    explicit SoundMemoryProduct(std::uint32_t size = SoundMemory::kDefaultSize) : memory_(size) {}

    SoundMemory& memory() { return memory_; }

    bool listensAt(std::uint32_t baud) const override { return baud == SoundMemory::kBaud; }
    Reply onFrame(const Frame& frame, const LineState& line) override;

private:
    SoundMemory memory_;
};

}  // namespace sim
