/*
 * Simulates the modem unit in front of a remote product. Until it is connected, the unit answers
 * frames itself: a checksum-correct dial request is acknowledged and starts a script, and each
 * progress poll while dialling returns the script's next step. A kConnected step switches it to
 * passing every frame straight to the remote product, until the end-remote command returns it to
 * idle. mutex_ guards the script, the state and the counters, which the option setters and the
 * queries also reach.
 */
#include "link/virtual_modem_unit.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "link/modem_protocol.h"

namespace sim {

std::vector<std::uint16_t> VirtualModemUnit::steps(Script script) {
    using namespace modem;
    switch (script) {
        // A failure script is a single step: the first poll fails the dial and leaves the unit
        // idle.
        case Script::NoDialTone: return {ProgressValue(kFailed, kDetailNoDialTone)};
        case Script::NotAnswering: return {ProgressValue(kFailed, kDetailNotAnswering)};
        default:
            // Plain codes with detail 0, the values ProgressValue would give them.
            return {kAnswering, kProgramMode, kUnitOk, kPinOk, kDataStart, kDataPart1, kDataPart2, kConnected};
    }
}

std::optional<VirtualModemUnit::Script> VirtualModemUnit::scriptNamed(std::string_view name) {
    if (name == "success") return Script::Success;
    if (name == "no-dial-tone") return Script::NoDialTone;
    if (name == "not-answering") return Script::NotAnswering;
    return std::nullopt;
}

VirtualModemUnit::VirtualModemUnit(std::shared_ptr<Product> remote) : VirtualModemUnit(std::move(remote), Options{}) {}

VirtualModemUnit::VirtualModemUnit(std::shared_ptr<Product> remote, Options options)
    : remote_(std::move(remote)), steps_(steps(options.script)), stepDelayMs_(options.stepDelayMs) {
    if (!remote_) throw std::invalid_argument("a modem unit needs a remote product");
}

void VirtualModemUnit::setSteps(std::vector<std::uint16_t> steps) {
    std::lock_guard lock(mutex_);
    steps_ = std::move(steps);
}

void VirtualModemUnit::setStepDelayMs(std::uint32_t ms) {
    std::lock_guard lock(mutex_);
    stepDelayMs_ = ms;
}

bool VirtualModemUnit::connected() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Connected;
}

bool VirtualModemUnit::dialling() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Dialling;
}

int VirtualModemUnit::dials() const {
    std::lock_guard lock(mutex_);
    return dials_;
}

int VirtualModemUnit::polls() const {
    std::lock_guard lock(mutex_);
    return polls_;
}

Bytes VirtualModemUnit::lastDialRequest() const {
    std::lock_guard lock(mutex_);
    return lastDial_;
}

std::vector<Frame> VirtualModemUnit::frames() const { return log_.frames(); }

bool VirtualModemUnit::setOption(std::string_view name, std::string_view value) {
    if (name == "script") {
        const auto script = scriptNamed(value);
        if (!script)
            throw std::invalid_argument("option script: \"" + std::string(value) +
                                        "\" is none of success, no-dial-tone, not-answering");
        setSteps(steps(*script));
        return true;
    }
    if (name == "step-delay") {
        std::uint32_t ms = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
        // "250" passes; "", "12ms", "-1" and "700000" are refused.
        if (value.empty() || error != std::errc{} || end != value.data() + value.size() || ms > 600000)
            throw std::invalid_argument("option step-delay: \"" + std::string(value) +
                                        "\" is not a number of milliseconds from 0 to 600000");
        setStepDelayMs(ms);
        return true;
    }
    // Names the unit does not know go to the remote product, whose answer is returned.
    return remote_->setOption(name, value);
}

bool VirtualModemUnit::listensAt(std::uint32_t baud) const { return baud == modem::kBaud; }

Reply VirtualModemUnit::onFrame(const Frame& frame, const LineState& line) {
    std::unique_lock lock(mutex_);
    if (state_ == State::Connected) {
        // Only a short, checksum-correct end-remote frame ends the connection, and that frame is
        // still passed on to the remote product.
        const bool ending = frame.checksumOk && !frame.isLong && frame.code == modem::kCmdEndRemote;
        if (ending) state_ = State::Idle;
        // Released before forwarding, so the remote product's onFrame runs without this unit's
        // lock held.
        lock.unlock();
        // The remote's answer comes back through the line as it is.
        if (!remote_->listensAt(line.baud) && line.baudCertain) return {};
        return remote_->onFrame(frame, line);
    }
    const FrameLog::AddOnReturn logged(log_, frame);
    if (!frame.checksumOk) return {};
    if (frame.isLong && frame.code == modem::kCmdDial) {
        ++dials_;
        lastDial_ = frame.data;
        state_ = State::Dialling;
        // A new dial request restarts the script from its first step, even in the middle of a
        // dial.
        nextStep_ = 0;
        return {ReplyChunk::shortFrame(modem::kAckDial, 0)};
    }
    if (!frame.isLong && frame.code == modem::kCmdProgress && state_ == State::Dialling) {
        ++polls_;
        // An empty script counts the poll but leaves it unanswered.
        if (steps_.empty()) return {};
        // Polls past the end repeat the last step: a script {1, 2} answers 1, 2, 2, 2 and so on
        // while it stays in Dialling.
        const std::uint16_t step = steps_[std::min(nextStep_, steps_.size() - 1)];
        ++nextStep_;
        // The low byte is the code and the high byte the detail: ProgressValue(kFailed,
        // kDetailNotAnswering) is 0x0200, which is code 0 with detail 2.
        const std::uint8_t code = static_cast<std::uint8_t>(step & 0xFF);
        if (code == modem::kConnected) state_ = State::Connected;
        if (code == modem::kFailed) state_ = State::Idle;
        // The whole step value, detail included, is answered, with stepDelayMs_ passed along with
        // the reply.
        return {ReplyChunk::shortFrame(modem::kCmdProgress, step, stepDelayMs_)};
    }
    return {};
}

}  // namespace sim
