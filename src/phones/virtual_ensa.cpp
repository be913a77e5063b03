#include "phones/virtual_ensa.h"

namespace sim {
namespace {

using namespace ensa;

std::uint16_t Word(std::uint8_t high, std::uint8_t low) { return static_cast<std::uint16_t>(high << 8 | low); }

}  // namespace

VirtualEnsa::VirtualEnsa() : configuration_(factoryConfiguration()) {}

// Set Default's table as the telephone stores it: minutes as seconds, the
// value 0 as unit code 0, no code as letter 0.
VirtualEnsa::Configuration VirtualEnsa::factoryConfiguration() {
    auto code = [](char letter, std::uint8_t number) { return Code{static_cast<std::uint8_t>(letter), number}; };
    Configuration c;
    c.items[0] = {kContactNo, kUnitSeconds, 5, code('A', 102)};
    c.items[1] = {kContactNo, kUnitCounts, 10000, code('A', 105)};
    c.items[2] = {kContactNo, kUnitSeconds, 5, code('A', 106)};
    c.items[3] = {kContactNo, kUnitSeconds, 5, code('A', 112)};
    c.items[4] = {kContactNo, kUnitSeconds, 15 * 60, code('A', 106)};
    c.items[5] = {kContactNo, kUnitNone, 0, Code{}};
    c.items[6] = {kContactNo, kUnitAlarmBlocking, 0, code('A', 108)};
    c.items[kDoorCircuit] = {kContactNo, kUnitSeconds, 10, code('A', 101)};
    c.items[kSafetyCircuit] = {kContactNo, kUnitSeconds, 20 * 60, code('A', 100)};
    c.items[kDeactivation] = {kContactNo, kUnitNone, 0, code('A', 109)};
    return c;
}

VirtualEnsa::Configuration VirtualEnsa::configuration() const {
    std::lock_guard lock(mutex_);
    return configuration_;
}

void VirtualEnsa::setConfiguration(const Configuration& configuration) {
    std::lock_guard lock(mutex_);
    configuration_ = configuration;
}

VirtualEnsa::Item VirtualEnsa::item(int n) const {
    std::lock_guard lock(mutex_);
    return configuration_.items.at(static_cast<std::size_t>(n));
}

void VirtualEnsa::setItem(int n, const Item& item) {
    std::lock_guard lock(mutex_);
    configuration_.items.at(static_cast<std::size_t>(n)) = item;
}

void VirtualEnsa::setSummary(int k, SummaryInputs inputs) {
    std::lock_guard lock(mutex_);
    configuration_.summaries.at(static_cast<std::size_t>(k)) = inputs;
}

void VirtualEnsa::setSoftwareVersion(std::uint16_t reply) {
    std::lock_guard lock(mutex_);
    softwareVersion_ = reply;
}

void VirtualEnsa::setHardwareVersion(std::uint16_t reply) {
    std::lock_guard lock(mutex_);
    hardwareVersion_ = reply;
}

void VirtualEnsa::setSoftwareDate(std::uint16_t reply) {
    std::lock_guard lock(mutex_);
    softwareDate_ = reply;
}

int VirtualEnsa::closings() const {
    std::lock_guard lock(mutex_);
    return closings_;
}

bool VirtualEnsa::listensAt(std::uint32_t baud) const { return baud == kBaud; }

Reply VirtualEnsa::onFrame(const Frame& frame, const LineState&) {
    log_.add(frame);
    if (!frame.checksumOk) return {};
    std::lock_guard lock(mutex_);
    return frame.isLong ? onLongFrame(frame) : onShortFrame(frame);
}

Reply VirtualEnsa::onShortFrame(const Frame& frame) {
    const int n = frame.high();
    const std::uint8_t setting = frame.low();
    auto answer = [&](std::uint16_t value) { return Reply{ReplyChunk::shortFrame(frame.code, value)}; };
    auto& items = configuration_.items;
    switch (frame.code) {
        case kCmdSoftwareVersion: return answer(softwareVersion_);
        case kCmdHardwareVersion: return answer(hardwareVersion_);
        case kCmdSoftwareDate: return answer(softwareDate_);
        case kCmdReadContact:
            if (!HasContact(n)) return {};
            return answer(Word(items[n].contact, 0));
        case kCmdReadUnit:
            if (!HasValue(n)) return {};
            return answer(Word(items[n].unitCode, 0));
        case kCmdReadCode:
            if (n >= kItemCount) return {};
            return answer(Word(items[n].code.letter, items[n].code.number));
        case kCmdReadSummary: {
            if (n >= kSummaryCount) return {};
            const SummaryInputs& s = configuration_.summaries[n];
            return answer(Word(s.first, s.second));
        }
        case kCmdWriteContact:
            if (!HasContact(n) || setting > kContactNc) return {};
            items[n].contact = setting;
            return answer(frame.value);
        case kCmdWriteUnit:
            if (!HasValue(n) || setting > kUnitAlarmBlocking) return {};
            items[n].unitCode = setting;
            return answer(frame.value);
        case kCmdClose:
            ++closings_;
            return {};
        default: return {};
    }
}

Reply VirtualEnsa::onLongFrame(const Frame& frame) {
    const Bytes& d = frame.data;
    if (d.empty()) return {};
    const int n = d[0];
    auto confirm = [&](std::uint8_t code) { return Reply{ReplyChunk::shortFrame(code, Word(d[0], 0))}; };
    auto& items = configuration_.items;
    switch (frame.code) {
        case kCmdReadValue: {
            if (d.size() != 1 || !HasValue(n)) return {};
            const auto bytes = ValueBytes(items[n].value);
            return {ReplyChunk::longFrame(kReplyReadValue, bytes)};
        }
        case kCmdWriteValue:
            if (d.size() != 5 || !HasValue(n)) return {};
            items[n].value = ValueFromBytes(std::span(d).subspan(1));
            return confirm(kReplyWriteValue);
        case kCmdWriteCode:
            if (d.size() != 3 || n >= kItemCount) return {};
            items[n].code = Code{d[1], d[2]};
            return confirm(kReplyWriteCode);
        case kCmdWriteSummary:
            if (d.size() != 3 || n >= kSummaryCount || d[1] > kSummarySafety || d[2] > kSummarySafety) return {};
            configuration_.summaries[n] = {d[1], d[2]};
            return confirm(kReplyWriteSummary);
        default: return {};
    }
}

}  // namespace sim
