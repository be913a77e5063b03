#include "phones/virtual_duo.h"

#include "link/digit_bytes.h"
#include "phones/duo_protocol.h"

namespace sim {

VirtualDuo::VirtualDuo() : parameters_(factoryConfiguration()) {}

Bytes VirtualDuo::digits(std::string_view text) {
    if (text.empty()) return {DigitBytes::kEnd};
    return DigitBytes::Encode(text);
}

VirtualDuo::Parameters VirtualDuo::factoryConfiguration() {
    using namespace duo;
    return {
        {kPhone1, digits("0612345678")},
        {kPhone2, digits("0201234567")},
        {kPhone3, digits("")},
        {kPhone4, digits("")},
        {kSupervision, digits("0800*12")},
        {kTestCall, digits("0203334444")},
        {kP100Id, digits("12345678")},
        {kCpcId, digits("4321")},
        {kPin, digits("5829")},
        {kSerialNumber, digits("20090615")},
        {kAutoAnswer, {3}},
        {kUnit, {1}},
        {kTestDays, {7}},
        {kAlarmDelay, {5}},
        {kRedial, {8}},
        {kRedialTicks, {40}},
        {kReceipt, {1}},
        {kDetectDialtone, {1}},
        {kBreakOnNewAlarm, {1}},
        {kAlarmInputContact, {0}},
        {kHotline, {0}},
        {kSecondInputUse, {2}},
        {kSecondInputContact, {1}},
        {kConnectMessage, {1}},
        {kAlarmMessage, {0}},
        {kOutputMode, {kOutputEn8170}},
        {kResetActiveAlarm, {0}},
        {kCallType1, {kCallTypeVoice}},
        {kCallType1 + 1, {kCallTypeCpc}},
        {kCallType1 + 2, {kCallTypeP100}},
        {kCallType1 + 3, {kCallTypeQ23}},
        {kCallTypeSupervision, {kCallTypeCpc}},
        {kCallTypeTest, {kCallTypeP100}},
        {kAlarmType1, {0}},
        {kAlarmType1 + 1, {12}},
        {kAlarmType1 + 2, {0}},
        {kAlarmType1 + 3, {0}},
        {kAlarmType1 + 4, {34}},
        {kAlarmType1 + 5, {0}},
    };
}

void VirtualDuo::set(std::uint8_t param, Bytes value) {
    std::lock_guard lock(mutex_);
    parameters_[param] = std::move(value);
}

std::optional<Bytes> VirtualDuo::get(std::uint8_t param) const {
    std::lock_guard lock(mutex_);
    auto it = parameters_.find(param);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

VirtualDuo::Parameters VirtualDuo::parameters() const {
    std::lock_guard lock(mutex_);
    return parameters_;
}

std::vector<Frame> VirtualDuo::frames() const { return log_.frames(); }

void VirtualDuo::clearLog() { log_.clear(); }

int VirtualDuo::endRemoteCount() const {
    std::lock_guard lock(mutex_);
    return endRemote_;
}

bool VirtualDuo::listensAt(std::uint32_t baud) const { return baud == duo::kBaud; }

Reply VirtualDuo::onFrame(const Frame& frame, const LineState&) {
    log_.add(frame);
    if (!frame.checksumOk) return {};
    std::lock_guard lock(mutex_);
    return answer(frame);
}

Reply VirtualDuo::answer(const Frame& frame) {
    using namespace duo;
    if (frame.isLong) {
        if (frame.data.empty()) return {};
        auto it = parameters_.find(frame.data[0]);
        if (it == parameters_.end()) return {};
        if (frame.code == kCmdReadDigits && frame.data.size() == 1)
            return {ReplyChunk::longFrame(kReplyReadDigits, it->second)};
        if (frame.code == kCmdWriteDigits) {
            it->second.assign(frame.data.begin() + 1, frame.data.end());
            return {ReplyChunk::shortFrame(kReplyWriteDigits, frame.data[0])};
        }
        return {};
    }
    switch (frame.code) {
        case kCmdReadByte:
        case kCmdWriteByte: {
            auto it = parameters_.find(frame.high());
            if (it == parameters_.end()) return {};
            if (frame.code == kCmdWriteByte) it->second = {frame.low()};
            const std::uint8_t byte = it->second.empty() ? 0 : it->second.front();
            return {ReplyChunk::shortFrame(frame.code, static_cast<std::uint16_t>(frame.high() << 8 | byte))};
        }
        case kCmdSoftwareVersion: return {ReplyChunk::shortFrame(frame.code, kSoftwareVersion)};
        case kCmdHardwareVersion: return {ReplyChunk::shortFrame(frame.code, kHardwareVersion)};
        case kCmdSoftwareDate: return {ReplyChunk::shortFrame(frame.code, kSoftwareDate)};
        case kCmdEndRemote:
            ++endRemote_;
            return {ReplyChunk::shortFrame(frame.code, 0)};
        default: return {};
    }
}

}  // namespace sim
