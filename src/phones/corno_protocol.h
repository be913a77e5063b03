#pragma once
#include <cstdint>

// What the Corno page and its virtual twin agree on: the telephone's short
// commands, its identification, its line rate and the fixed texts of its
// failures. Parameters travel by control id with the generic transfer
// (CDialogP_VK::kReadCommand / kWriteCommand); the SMS page's controls under
// the ids of its settings table (CornoSmsSettings).
namespace corno {

constexpr std::uint32_t kBaud = 9600;

// Short commands (value 0) and what they answer.
constexpr std::uint8_t kCmdIdentify = 27;          // device type << 8 | hardware revision
constexpr std::uint8_t kCmdVersion = 23;           // software major << 8 | minor
constexpr std::uint8_t kCmdBeginProgramming = 1;   // echoed with value 0
constexpr std::uint8_t kCmdEndProgramming = 0;     // echoed with value 0
constexpr std::uint32_t kQueryTimeoutMs = 500;
constexpr std::uint32_t kProgrammingTimeoutMs = 2000;

constexpr std::uint8_t kDeviceType = 12;

constexpr const char* kConnectionFailed = "Connection with Corno failed!";
constexpr const char* kNotCorno = "Device attached is not Corno";
constexpr const char* kWriteQuestion = "Do you want to write the configuration to the Corno?";

// The SMS page in settings files.
constexpr const char* kSmsObjectName = "SMS Data";

}  // namespace corno
