#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The modem unit that dials a remote Duo telephone: one long frame asks it
// to dial, short polls report its progress, and once the last data part is
// confirmed every frame reaches the remote telephone as over a cable, until
// the end-remote command. Shared by the dialling dialog and the virtual unit.
namespace modem {

inline constexpr std::uint32_t kBaud = 115200;

// Dial request (long frame) and its acknowledgement (short frame).
inline constexpr std::uint8_t kCmdDial = 146;  // 0x92
inline constexpr std::uint8_t kAckDial = 18;   // 0x12
inline constexpr std::uint32_t kDialTimeoutMs = 5000;
// Progress poll, value 0; the answer is detail << 8 | code.
inline constexpr std::uint8_t kCmdProgress = 89;  // 0x59
inline constexpr std::uint32_t kProgressTimeoutMs = 300000;
// Ends the remote connection (the Duo page's Disconnect).
inline constexpr std::uint8_t kCmdEndRemote = 90;  // 0x5A

// Dial request: the number, kEndOfNumber, the unit digit, four PIN digits.
inline constexpr std::uint8_t kEndOfNumber = 0xFF;
inline constexpr std::size_t kPinDigits = 4;
// The number fits one frame beside the six other bytes.
inline constexpr std::size_t kMaxNumberLength = 255 - 6;
// What the connection fields take: a number with any prefixes, a unit
// digit, a PIN code of up to four digits.
inline constexpr std::size_t kMaxPhoneField = 32;

// Progress codes.
enum Progress : std::uint8_t {
    kFailed = 0,
    kAnswering = 1,
    kProgramMode = 2,
    kUnitOk = 3,
    kPinOk = 4,
    kDataStart = 5,
    kDataPart1 = 6,
    kDataPart2 = 7,
    kConnected = 8,  // data part three confirmed: the connection stands
};
// Details of kFailed.
inline constexpr std::uint8_t kDetailNoDialTone = 1;
inline constexpr std::uint8_t kDetailNotAnswering = 2;

inline constexpr std::uint16_t ProgressValue(std::uint8_t code, std::uint8_t detail = 0) {
    return static_cast<std::uint16_t>(detail << 8 | code);
}

inline constexpr const char* kConnectingText = "Connecting to remote VokaraDuo";
inline constexpr const char* kConnectionErrorText = "Connection ERROR";

// The status text a progress reply sets; nullopt leaves the text as it is
// (codes above 8). A failure always has a text, also for details without one
// of their own, so a failed dial never ends in silence.
inline std::optional<std::string> ProgressText(std::uint8_t code, std::uint8_t detail) {
    switch (code) {
        case kFailed:
            if (detail == kDetailNoDialTone) return "ERROR: No dial tone detected, check line connection";
            if (detail == kDetailNotAnswering) return "ERROR: Remote is not answering, check phone number";
            return "ERROR: Remote connection failed (detail " + std::to_string(detail) + ")";
        case kAnswering: return "Remote unit is answering";
        case kProgramMode: return "Entering Remote program mode";
        case kUnitOk: return "Unit number OK";
        case kPinOk: return "PIN code OK";
        case kDataStart: return "Starting data transfer";
        case kDataPart1: return "Data part one is OK";
        case kDataPart2: return "Data part two is OK";
        case kConnected: return "Data part three is OK";
        default: return std::nullopt;
    }
}

}  // namespace modem
