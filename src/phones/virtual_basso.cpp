/*
 * Simulates a telephone that keeps the VirtualAlto behaviour and adds handling of alarm messages.
 * The base is seeded with FactoryImage. onOtherFrame counts each alarm frame, keeps a copy of the
 * latest one and replies using the first answer, the result and the result delay. Those three
 * values come from the setters or from setOption's text options, and all of this state is read and
 * written under one mutex while frames arrive.
 */
#include "phones/virtual_basso.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace sim {

VirtualBasso::VirtualBasso() : VirtualAlto(FactoryImage(), kSoftwareVersion) {}

PhoneImage VirtualBasso::FactoryImage() {
    PhoneImage::Values v = CommonFactoryValues();
    v.texts[1028] = "0201234588";  // battery alarm
    v.texts[1035] = "20002345";    // alarm code 2
    v.texts[1030] = "0612345678";  // user
    PhoneImage image = PhoneImage::Encode(v);
    // Overwrite the reserved addresses with VirtualAlto's factory bytes, so the base model's
    // contents replace whatever Encode put there.
    const PhoneImage common = VirtualAlto::FactoryImage();
    for (int a = basso::kReservedAddress; a < basso::kReservedAddress + basso::kReservedCount; ++a)
        image.Set(a, common[a]);
    return image;
}

void VirtualBasso::setFirstAnswer(std::optional<std::uint8_t> status) {
    std::lock_guard lock(m_mutex);
    m_firstAnswer = status;
}

void VirtualBasso::setResult(std::optional<std::uint8_t> status) {
    std::lock_guard lock(m_mutex);
    m_result = status;
}

void VirtualBasso::setResultDelay(std::uint32_t ms) {
    std::lock_guard lock(m_mutex);
    m_resultDelayMs = ms;
}

namespace {

std::uint32_t Number(std::string_view name, std::string_view value, std::uint32_t maximum) {
    std::uint32_t n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    // Rejects empty text, trailing characters ("12x" stops at x), values too large for uint32 and
    // values above maximum; for alarm-delay "600000" passes and "600001" throws.
    if (value.empty() || error != std::errc{} || end != value.data() + value.size() || n > maximum)
        throw std::invalid_argument("option " + std::string(name) + ": \"" + std::string(value) +
                                    "\" is not a number from 0 to " + std::to_string(maximum));
    return n;
}

std::optional<std::uint8_t> Status(std::string_view name, std::string_view value) {
    // "none" switches that answer off; any other value must be a number from 0 to 255.
    if (value == "none") return std::nullopt;
    return static_cast<std::uint8_t>(Number(name, value, 255));
}

}  // namespace

bool VirtualBasso::setOption(std::string_view name, std::string_view value) {
    if (name == "alarm-answer") setFirstAnswer(Status(name, value));
    else if (name == "alarm-result") setResult(Status(name, value));
    else if (name == "alarm-delay") setResultDelay(Number(name, value, 600000));
    else return VirtualAlto::setOption(name, value);
    return true;
}

int VirtualBasso::alarmCount() const {
    std::lock_guard lock(m_mutex);
    return m_alarms;
}

std::optional<std::array<std::uint8_t, basso::kAlarmMessageSize>> VirtualBasso::lastAlarm() const {
    std::lock_guard lock(m_mutex);
    return m_lastAlarm;
}

Reply VirtualBasso::onOtherFrame(const Frame& frame) {
    const bool alarm = (frame.code == basso::kAlarmSupervision || frame.code == basso::kAlarmUser) &&
                       frame.data.size() == basso::kAlarmDataLength;
    if (!alarm) return {};
    std::lock_guard lock(m_mutex);
    ++m_alarms;
    std::array<std::uint8_t, basso::kAlarmMessageSize> message{};
    // A raw frame shorter than the message leaves the remaining bytes zero, and a longer one is
    // cut to the message size.
    std::copy_n(frame.raw.begin(), std::min(frame.raw.size(), message.size()), message.begin());
    m_lastAlarm = message;

    Reply reply;
    // The result follows the first answer, or the message when there is none.
    if (m_firstAnswer) reply.push_back(ReplyChunk::longFrame(*m_firstAnswer, {}));
    // Only the result carries the delay, so the first answer goes at once and the result follows
    // later. With both unset, the alarm is still counted but gets an empty reply.
    if (m_result) reply.push_back(ReplyChunk::longFrame(*m_result, {}, m_resultDelayMs));
    return reply;
}

}  // namespace sim
