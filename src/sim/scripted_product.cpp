/*
 * Answers frames from an ordered rule list under one mutex. onFrame logs the frame, wakes
 * waitForFrames, picks the first matching rule or else the fallback, and calls it after unlocking.
 */
#include "sim/scripted_product.h"

#include <algorithm>

namespace sim {

bool ScriptedProduct::Match::matches(const Frame& f) const {
    if (f.code != code) return false;
    // A value rule matches only short frames and a data rule only long ones; anyWith matches
    // either kind with that code.
    if (value && (f.isLong || f.value != *value)) return false;
    if (data && (!f.isLong || f.data != *data)) return false;
    return true;
}

ScriptedProduct& ScriptedProduct::on(Match match, Reply reply) {
    // The fixed reply is moved into the lambda and copied out on each call.
    return on(std::move(match), [reply = std::move(reply)](const Frame&, const LineState&) { return reply; });
}

ScriptedProduct& ScriptedProduct::on(Match match, Responder responder) {
    std::lock_guard lock(mutex_);
    rules_.push_back({std::move(match), std::move(responder)});
    return *this;
}

void ScriptedProduct::setFallback(Responder responder) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(responder);
}

void ScriptedProduct::clearRules() {
    std::lock_guard lock(mutex_);
    rules_.clear();
    // The fallback goes too, so after this the product answers nothing.
    fallback_ = nullptr;
}

void ScriptedProduct::setBaudRates(std::vector<std::uint32_t> rates) {
    std::lock_guard lock(mutex_);
    rates_ = std::move(rates);
}

bool ScriptedProduct::listensAt(std::uint32_t baud) const {
    std::lock_guard lock(mutex_);
    return rates_.empty() || std::find(rates_.begin(), rates_.end(), baud) != rates_.end();
}

std::vector<ScriptedProduct::Received> ScriptedProduct::received() const {
    std::lock_guard lock(mutex_);
    return log_;
}

bool ScriptedProduct::waitForFrames(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The count includes bad-checksum frames and every frame since the last clearLog; the
    // predicate also guards against spurious wakeups.
    return logged_.wait_for(lock, timeout, [&] { return log_.size() >= count; });
}

void ScriptedProduct::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

Reply ScriptedProduct::echo(const Frame& frame, const LineState&) { return {ReplyChunk::raw(frame.raw)}; }

Reply ScriptedProduct::onFrame(const Frame& frame, const LineState& line) {
    Responder responder;
    {
        std::lock_guard lock(mutex_);
        log_.push_back({frame, line});
        logged_.notify_all();
        if (!frame.checksumOk) return {};
        for (const Rule& r : rules_)
            if (r.match.matches(frame)) {
                // The responder is copied, so rules changed by another thread while it runs do not
                // affect this call.
                responder = r.responder;
                break;
            }
        if (!responder) responder = fallback_;
    }
    // Outside the lock: a responder may use the product's own members.
    return responder ? responder(frame, line) : Reply{};
}

}  // namespace sim
