/*
 * Keeps the frames a product heard under one mutex, with a condition variable that wakes every
 * waiter on each add.
 */
#include "sim/frame_log.h"

namespace sim {

void FrameLog::add(const Frame& frame) {
    std::lock_guard lock(mutex_);
    // Once full, the oldest half is erased in one step, so from then on the log holds between
    // 10001 and 20000 frames.
    if (frames_.size() >= kMaxFrames) frames_.erase(frames_.begin(), frames_.begin() + kMaxFrames / 2);
    frames_.push_back(frame);
    added_.notify_all();
}

std::vector<Frame> FrameLog::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

void FrameLog::clear() {
    std::lock_guard lock(mutex_);
    frames_.clear();
}

bool FrameLog::waitFor(std::size_t count, std::chrono::milliseconds timeout) const {
    return waitUntil([count](const std::vector<Frame>& frames) { return frames.size() >= count; }, timeout);
}

bool FrameLog::waitUntil(const std::function<bool(const std::vector<Frame>&)>& done,
                         std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The condition is checked before any wait, so one already met returns true at once; clear
    // wakes no waiter.
    return added_.wait_for(lock, timeout, [&] { return done(frames_); });
}

}  // namespace sim
