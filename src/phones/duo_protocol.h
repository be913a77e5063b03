#pragma once
#include <array>
#include <cstdint>

#include "link/modem_protocol.h"

// The Vokara Duo telephone keeps each setting under a one-byte parameter
// number: digit strings travel in long frames, numbers and switches as one
// byte in short frames. Shared by the Duo page and the virtual Duo.
namespace duo {

inline constexpr std::uint32_t kBaud = 115200;

// Digit strings: 0x91 [P] is answered by the long frame 17 [digits]; 0x90
// [P, digits] by the short frame 16.
inline constexpr std::uint8_t kCmdReadDigits = 145;  // 0x91
inline constexpr std::uint8_t kReplyReadDigits = 17;
inline constexpr std::uint8_t kCmdWriteDigits = 144;  // 0x90
inline constexpr std::uint8_t kReplyWriteDigits = 16;
// Numbers and switches: 66 with P << 8 answers the byte in the low byte;
// 65 with P << 8 | byte stores it.
inline constexpr std::uint8_t kCmdReadByte = 66;   // 0x42
inline constexpr std::uint8_t kCmdWriteByte = 65;  // 0x41
// Versions.
inline constexpr std::uint8_t kCmdSoftwareVersion = 37;
inline constexpr std::uint8_t kCmdHardwareVersion = 38;
inline constexpr std::uint8_t kCmdSoftwareDate = 40;
inline constexpr std::uint8_t kCmdEndRemote = modem::kCmdEndRemote;

// Reply time-outs (ms); the digit-string read is an idle time-out.
inline constexpr std::uint32_t kReadDigitsIdleMs = 5000;
inline constexpr std::uint32_t kWriteDigitsTimeoutMs = 10000;
inline constexpr std::uint32_t kReadByteTimeoutMs = 3000;
inline constexpr std::uint32_t kWriteNumberTimeoutMs = 10000;
inline constexpr std::uint32_t kWriteSwitchTimeoutMs = 5000;
inline constexpr std::uint32_t kVersionTimeoutMs = 1000;
inline constexpr std::uint32_t kEndRemoteTimeoutMs = 5000;

// Parameter numbers.
enum Param : std::uint8_t {
    kP100Id = 1,
    kCpcId = 2,
    kPhone1 = 11,
    kPhone2 = 12,
    kPhone3 = 13,
    kPhone4 = 14,
    kSupervision = 16,
    kTestCall = 17,
    kCallType1 = 21,  // to 24
    kTestDays = 27,
    kCallTypeSupervision = 30,
    kCallTypeTest = 31,
    kAlarmType1 = 41,  // to 46
    kConnectMessage = 70,
    kAlarmMessage = 71,
    kRedial = 72,
    kSecondInputUse = 73,
    kSecondInputContact = 74,
    kHotline = 75,
    kResetActiveAlarm = 76,
    kAutoAnswer = 81,
    kUnit = 82,
    kDetectDialtone = 83,
    kReceipt = 84,
    kRedialTicks = 85,  // written beside the redial time-out, 5 per unit
    kBreakOnNewAlarm = 86,
    kAlarmDelay = 87,
    kAlarmInputContact = 88,
    kOutputMode = 89,
    kPin = 91,
    kSerialNumber = 96,
};

// Output mode on the device, by the page's radio button.
inline constexpr std::uint8_t kOutputStandard = 0;
inline constexpr std::uint8_t kOutputEn8170 = 3;
inline constexpr std::uint8_t kOutputDtmf = 1;

// Call types: the list of the four numbers is the device value; the
// supervision and test numbers offer P100, Q23 and CPC (VOICE is read as P100).
inline constexpr std::uint8_t kCallTypeP100 = 0;
inline constexpr std::uint8_t kCallTypeVoice = 1;
inline constexpr std::uint8_t kCallTypeQ23 = 2;
inline constexpr std::uint8_t kCallTypeCpc = 3;

inline constexpr std::size_t kMaxNumberDigits = 16;
inline constexpr std::size_t kMaxIdDigits = 8;
inline constexpr std::size_t kPinDigits = 4;

// The order of a Read.
inline constexpr std::array<std::uint8_t, 9> kReadDigitStrings{kPhone1, kPhone2, kPhone3, kPhone4, kSupervision,
                                                               kTestCall, kP100Id, kCpcId, kPin};
inline constexpr std::array<std::uint8_t, 5> kReadNumbers{kAutoAnswer, kUnit, kTestDays, kAlarmDelay, kRedial};
inline constexpr std::array<std::uint8_t, 9> kReadSwitches{kReceipt, kDetectDialtone, kBreakOnNewAlarm,
                                                           kAlarmInputContact, kHotline, kSecondInputUse,
                                                           kSecondInputContact, kConnectMessage, kAlarmMessage};
// The order of a Write (numbers differ from the read).
inline constexpr std::array<std::uint8_t, 5> kWriteNumbers{kUnit, kTestDays, kRedial, kAlarmDelay, kAutoAnswer};
inline constexpr std::array<std::uint8_t, 10> kWriteSwitches{kReceipt,           kDetectDialtone,    kBreakOnNewAlarm,
                                                             kAlarmInputContact, kHotline,           kSecondInputUse,
                                                             kSecondInputContact, kConnectMessage, kAlarmMessage,
                                                             kResetActiveAlarm};
inline constexpr std::array<std::uint8_t, 6> kCallTypes{kCallType1, kCallType1 + 1, kCallType1 + 2, kCallType1 + 3,
                                                        kCallTypeSupervision, kCallTypeTest};
inline constexpr std::array<std::uint8_t, 6> kAlarmTypes{kAlarmType1,     kAlarmType1 + 1, kAlarmType1 + 2,
                                                         kAlarmType1 + 3, kAlarmType1 + 4, kAlarmType1 + 5};

}  // namespace duo
