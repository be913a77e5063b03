#pragma once
// The Vokara Ensa's command set, shared by its page and its virtual twin.
//
// The telephone keeps thirteen items, each addressed by its item number n:
// the seven inputs, the door and the safety circuit (contact type, value with
// a unit code, alarm code), the deactivation code (code only) and the three
// summary alarms (value, unit code, code, and a pair of inputs numbered k).
// Short requests carry n (or k) in the high byte of their value and are
// answered with the same code; long requests are answered with the code with
// its top bit cleared.
#include <array>
#include <cstdint>
#include <string_view>

namespace ensa {

inline constexpr std::uint32_t kBaud = 9600;

// --- Commands ------------------------------------------------------------------------

// Identity: short command, value 0.
inline constexpr std::uint8_t kCmdSoftwareVersion = 37;  // -> major << 8 | minor
inline constexpr std::uint8_t kCmdHardwareVersion = 38;  // -> low byte 2: "1.1", else "1.0"
inline constexpr std::uint8_t kCmdSoftwareDate = 40;     // -> v >> 12, (v >> 8) & 15, v & 255

// Reads: short command, value n << 8 (k << 8 for the summary inputs).
inline constexpr std::uint8_t kCmdReadContact = 65;  // -> contact << 8
inline constexpr std::uint8_t kCmdReadUnit = 67;     // -> unit code << 8
inline constexpr std::uint8_t kCmdReadCode = 69;     // -> letter << 8 | number
inline constexpr std::uint8_t kCmdReadSummary = 70;  // -> first << 8 | second
// Long [n] -> long reply kReplyReadValue carrying the value big-endian.
inline constexpr std::uint8_t kCmdReadValue = 146;  // 0x92
inline constexpr std::uint8_t kReplyReadValue = 18;

// Writes: short command, value n << 8 | setting; answered with the same code.
inline constexpr std::uint8_t kCmdWriteContact = 66;
inline constexpr std::uint8_t kCmdWriteUnit = 68;
// Long writes, each answered with a short frame of the code with its top bit cleared.
inline constexpr std::uint8_t kCmdWriteValue = 144;  // 0x90 [n, value bytes 3, 2, 1, 0]
inline constexpr std::uint8_t kReplyWriteValue = 16;
inline constexpr std::uint8_t kCmdWriteCode = 145;  // 0x91 [n, letter, number]
inline constexpr std::uint8_t kReplyWriteCode = 17;
inline constexpr std::uint8_t kCmdWriteSummary = 147;  // 0x93 [k, first, second]
inline constexpr std::uint8_t kReplyWriteSummary = 19;

// Sent after every write, also one that failed; not answered.
inline constexpr std::uint8_t kCmdClose = 125;  // 0x7D

// --- Reply time-outs (ms) ------------------------------------------------------------

inline constexpr std::uint32_t kVersionTimeoutMs = 1000;
inline constexpr std::uint32_t kReadTimeoutMs = 3000;
inline constexpr std::uint32_t kReadValueIdleMs = 5000;
inline constexpr std::uint32_t kWriteTimeoutMs = 5000;

// --- Items ---------------------------------------------------------------------------

inline constexpr int kItemCount = 13;
inline constexpr int kFirstInput = 0;  // inputs 1 to 7 are items 0 to 6
inline constexpr int kInputCount = 7;
inline constexpr int kDoorCircuit = 7;
inline constexpr int kSafetyCircuit = 8;
inline constexpr int kDeactivation = 9;
inline constexpr int kFirstSummary = 10;  // summary alarms 1 to 3 are items 10 to 12
inline constexpr int kSummaryCount = 3;

// Items with a contact type: the inputs and the two circuits.
inline constexpr int kContactItems = 9;
inline constexpr bool HasContact(int n) { return n >= 0 && n < kContactItems; }
// Items with a value and a unit: every one but the deactivation code.
inline constexpr bool HasValue(int n) { return n >= 0 && n < kItemCount && n != kDeactivation; }
// The items with a value, in the order they travel.
inline constexpr std::array<int, 12> kValueItems = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};

// Only input 7 can block the alarm.
inline constexpr int kAlarmBlockingItem = 6;

// What each item is called on the page and in reports.
inline constexpr std::array<std::string_view, kItemCount> kItemNames = {
    "Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Input 6", "Input 7",
    "Door circuit", "Safety circuit", "Deactivation code", "Sum. alarm 1", "Sum. alarm 2", "Sum. alarm 3",
};

// --- Values on the wire --------------------------------------------------------------

// Contact type: 0 normally open, 1 normally closed.
inline constexpr std::uint8_t kContactNo = 0;
inline constexpr std::uint8_t kContactNc = 1;

// Unit codes. Minutes are not stored: they travel as seconds.
inline constexpr std::uint8_t kUnitNone = 0;  // value 0
inline constexpr std::uint8_t kUnitCounts = 1;
inline constexpr std::uint8_t kUnitSeconds = 2;
inline constexpr std::uint8_t kUnitAlarmBlocking = 3;  // value 0

// Summary inputs: 0 not used, 1 to 7 inputs 1 to 7, then the two circuits.
inline constexpr std::uint8_t kSummaryNotUsed = 0;
inline constexpr std::uint8_t kSummaryInput7 = 7;
inline constexpr std::uint8_t kSummaryDoor = 8;
inline constexpr std::uint8_t kSummarySafety = 9;

}  // namespace ensa
