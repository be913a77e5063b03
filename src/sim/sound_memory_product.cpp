/*
 * Answers only frames the sound memory recognises; any other frame gets an empty reply.
 */
#include "sim/sound_memory_product.h"

namespace sim {

Reply SoundMemoryProduct::onFrame(const Frame& frame, const LineState&) {
    if (auto reply = memory_.answer(frame)) return *reply;
    return {};
}

}  // namespace sim
