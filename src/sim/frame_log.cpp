#include "sim/frame_log.h"

namespace sim {

void FrameLog::add(const Frame& frame) {
    std::lock_guard lock(mutex_);
    if (frames_.size() >= kMaxFrames) frames_.erase(frames_.begin(), frames_.begin() + kMaxFrames / 2);
    frames_.push_back(frame);
}

std::vector<Frame> FrameLog::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

void FrameLog::clear() {
    std::lock_guard lock(mutex_);
    frames_.clear();
}

}  // namespace sim
