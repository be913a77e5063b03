#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "phones/virtual_alto.h"

namespace sim {

// The Vokara Basso telephone: the Alto's memory and commands, plus the alarm
// message of the service alarm test. A good alarm message (0x80 or 0x81, four
// data bytes) is answered at once with a first answer and, after the call,
// with the result; each is a 3-byte frame [status, 0, check] and either may be
// left out, so a silent or half-silent telephone can be played.
class VirtualBasso : public VirtualAlto {
public:
    static constexpr std::uint16_t kSoftwareVersion = 0x0213;  // shown as 2.13
    static constexpr std::uint32_t kDefaultResultDelayMs = 3000;

    VirtualBasso();

    static PhoneImage FactoryImage();

    // nullopt: that answer is not sent.
    void setFirstAnswer(std::optional<std::uint8_t> status);
    void setResult(std::optional<std::uint8_t> status);
    // Time from the first answer to the result (the telephone's call).
    void setResultDelay(std::uint32_t ms);

    // "alarm-answer" and "alarm-result": a status code or "none"; "alarm-delay": ms.
    bool setOption(std::string_view name, std::string_view value) override;

    int alarmCount() const;
    // The last alarm message heard, whole (7 bytes).
    std::optional<std::array<std::uint8_t, basso::kAlarmMessageSize>> lastAlarm() const;

protected:
    Reply onOtherFrame(const Frame& frame) override;

private:
    std::optional<std::uint8_t> m_firstAnswer = basso::kStatusAccepted;
    std::optional<std::uint8_t> m_result = basso::kStatusTransmittedOk;
    std::uint32_t m_resultDelayMs = kDefaultResultDelayMs;
    int m_alarms = 0;
    std::optional<std::array<std::uint8_t, basso::kAlarmMessageSize>> m_lastAlarm;
};

}  // namespace sim
