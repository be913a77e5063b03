#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "sim/frame.h"

namespace sim {

// The frames a product heard, oldest first, so tests can assert exactly what
// the program sent. A simulator serving a production line for days must not
// grow without bound: the log keeps the most recent frames, some ten
// thousands. May be used from any thread.
class FrameLog {
public:
    // Adds the frame when it goes out of scope. Made first thing in a
    // product's onFrame, it logs the frame once the product has acted on it,
    // whichever way it returns: a test that waits for a frame that gets no
    // answer then sees what the frame did.
    class AddOnReturn {
    public:
        AddOnReturn(FrameLog& log, const Frame& frame) : log_(log), frame_(frame) {}
        ~AddOnReturn() { log_.add(frame_); }
        AddOnReturn(const AddOnReturn&) = delete;
        AddOnReturn& operator=(const AddOnReturn&) = delete;

    private:
        FrameLog& log_;
        const Frame& frame_;
    };

    void add(const Frame& frame);
    std::vector<Frame> frames() const;
    void clear();
    // Blocks until at least count frames are logged or the time is over;
    // true if they are. For frames that get no answer to wait for.
    bool waitFor(std::size_t count, std::chrono::milliseconds timeout) const;
    // The same until the frames logged meet `done`.
    bool waitUntil(const std::function<bool(const std::vector<Frame>&)>& done, std::chrono::milliseconds timeout) const;

private:
    static constexpr std::size_t kMaxFrames = 20000;

    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::vector<Frame> frames_;
};

}  // namespace sim
