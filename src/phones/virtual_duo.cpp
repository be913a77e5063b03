/*
 * Simulates a telephone that stores every setting as a byte string under a one-byte parameter
 * number. The map starts from factoryConfiguration. Tests read or replace it through set, get and
 * parameters, and answer uses it for frames that pass onFrame's checksum test. onFrame takes the
 * mutex before calling answer, so answer runs with the lock held and must not take it again.
 */
#include "phones/virtual_duo.h"

#include "framework/setting_bytes.h"
#include "phones/duo_dlg.h"
#include "phones/duo_protocol.h"
#include "phones/duo_settings.h"
#include "phones/duo_values.h"

namespace sim {

VirtualDuo::VirtualDuo() : parameters_(factoryConfiguration()) {}

Bytes VirtualDuo::digits(std::string_view text) { return DuoValues::StoredDigits(text); }

// The page's settings as the tests meet the telephone (the rest at the
// page's start values), then what the page does not set: the serial number
// and the redial ticks that go with the redial time-out.
VirtualDuo::Parameters VirtualDuo::factoryConfiguration() {
    using D = VokaraDuoDlg;
    const std::map<int, std::string_view> factory = {
        {D::IDC_NUMBER[0], "0612345678"}, {D::IDC_NUMBER[1], "0201234567"},
        {D::IDC_NUMBER[4], "0800*12"},    {D::IDC_NUMBER[5], "0203334444"},
        {D::IDC_P100_ID, "12345678"},     {D::IDC_CPC_ID, "4321"},
        {D::IDC_AUTO_ANSWER, "3"},        {D::IDC_UNIT, "1"},
        {D::IDC_TEST_DAYS, "7"},          {D::IDC_RECEIPT_NONE, "1"},
        {D::IDC_SECOND_NOT_USED, "2"},    {D::IDC_SECOND_NO, "1"},
        {D::IDC_CONNECT_MESSAGE, "1"},    {D::IDC_OUTPUT_STANDARD, "1"},  // EN81-70
        // Call types VOICE, CPC, P100, Q23; supervision CPC, test P100.
        {D::IDC_CALL_TYPE[1], "3"},       {D::IDC_CALL_TYPE[2], "0"},
        {D::IDC_CALL_TYPE[3], "2"},       {D::IDC_CALL_TYPE[4], "3"},
        {D::IDC_ALARM_TYPE[1], "12"},     {D::IDC_ALARM_TYPE[4], "34"},
    };
    Parameters parameters;
    // Encoded keys are narrowed to uint8_t, and each value is in the form DuoValues::StoredBytes
    // produces, which is what a long read returns unchanged.
    for (auto& [param, bytes] : setting_bytes::Encode(DuoSettings(), factory, &DuoValues::StoredBytes))
        parameters[static_cast<std::uint8_t>(param)] = std::move(bytes);
    // These two are added after encoding because they are not page settings. The redial ticks come
    // from DuoValues::RedialTicks(8).
    parameters[duo::kSerialNumber] = digits("20090615");
    parameters[duo::kRedialTicks] = {DuoValues::RedialTicks(8)};
    return parameters;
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
    // Created before the checksum test, so frames rejected below pass through the log too.
    const FrameLog::AddOnReturn logged(log_, frame);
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
        // A read must carry only the parameter number; a longer frame with the read code gets no
        // answer.
        if (frame.code == kCmdReadDigits && frame.data.size() == 1)
            return {ReplyChunk::longFrame(kReplyReadDigits, it->second)};
        if (frame.code == kCmdWriteDigits) {
            // Everything after the parameter byte replaces the stored string, length included. A
            // write with nothing after it stores an empty value, which a byte read then reports as
            // 0.
            it->second.assign(frame.data.begin() + 1, frame.data.end());
            return {ReplyChunk::shortFrame(kReplyWriteDigits, frame.data[0])};
        }
        return {};
    }
    switch (frame.code) {
        case kCmdReadByte:
        case kCmdWriteByte: {
            // Byte commands carry the parameter in the high byte, and for writes the new value in
            // the low byte.
            auto it = parameters_.find(frame.high());
            if (it == parameters_.end()) return {};
            // A byte write replaces the whole stored string with that one byte, even for a
            // digit-string parameter.
            if (frame.code == kCmdWriteByte) it->second = {frame.low()};
            const std::uint8_t byte = it->second.empty() ? 0 : it->second.front();
            // The reply echoes the parameter and the first stored byte: parameter 0x12 holding 5
            // answers 0x1205.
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
