#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// What the floor display pages and their virtual twins agree on: the display
// commands, the display memory, the 464-byte display data that holds the
// same settings on the PC and the fixed texts of the shared failures.
namespace pavo {

// Short commands; every one is answered with its own code within kReplyTimeoutMs.
constexpr std::uint8_t kCmdBegin = 0x21;         // value 0, sent before every read or write of the display data
constexpr std::uint8_t kCmdReadByte = 0x22;      // address -> low byte = the byte there
constexpr std::uint8_t kCmdWriteByte = 0x23;     // the byte, sign-extended; stored at the current address
constexpr std::uint8_t kCmdVersion = 0x25;       // -> major << 8 | minor
constexpr std::uint8_t kCmdIdentify = 0x26;      // -> model << 8 | variant
constexpr std::uint8_t kCmdSetAddress = 0x29;    // address becomes the current address
constexpr std::uint32_t kReplyTimeoutMs = 2000;

// The variant's feature bit (Pavo1: the K-Bus firmware).
constexpr std::uint8_t kFeatureBit = 0x02;

// The display data.
constexpr std::size_t kDataSize = 464;
using DisplayData = std::array<std::uint8_t, kDataSize>;

constexpr std::size_t kInputCount = 8;
constexpr std::size_t kFloorCount = 64;
constexpr std::size_t kMaxTextCount = 10;
constexpr std::size_t kTextSlot = 32;      // bytes per text message, its 0 included
constexpr std::size_t kMaxTextLength = 31;

constexpr std::size_t kOffInputMap = 0;
constexpr std::size_t kOffFloorNames = 8;  // 2 codes per floor
constexpr std::size_t kOffTexts = 136;
constexpr std::size_t kOffTopFloor = 456;
constexpr std::size_t kOffArrivalChime = 457;
constexpr std::size_t kOffInputType = 458;
constexpr std::size_t kOffSignalMode = 459;
constexpr std::size_t kOffFlags = 460;

// Flags byte.
constexpr std::uint8_t kFlagFloor0Empty = 0x01;
constexpr std::uint8_t kFlagKBusAdvanced = 0x02;  // Pavo1
constexpr std::uint8_t kFlagNoAutoChime = 0x04;
constexpr std::uint8_t kFlagInvertedInputs = 0x08;
constexpr std::uint8_t kFlagBlinkInput = 0x10;
constexpr std::uint8_t kFlagTetrisMode = 0x20;
constexpr std::uint8_t kFlagEn81Chime = 0x40;     // Pavo2
constexpr std::uint8_t kFlagLargeFont = 0x80;     // Pavo2

// Signal modes (display data 459).
constexpr std::uint8_t kSignalsArrowsAndChime = 0;
constexpr std::uint8_t kSignalsArrowsOnly = 1;
constexpr std::uint8_t kSignalsChimeOnly = 2;
constexpr std::uint8_t kSignalsNone = 3;

// Display memory addresses.
constexpr std::uint16_t kAddrTopFloor = 60;
constexpr std::uint16_t kAddrArrivalChime = 61;
constexpr std::uint16_t kAddrInputType = 62;
constexpr std::uint16_t kAddrSignalMode = 63;
constexpr std::uint16_t kAddrFlags = 64;
constexpr std::uint16_t kAddrInputMap = 65;      // 8 bytes
constexpr std::uint16_t kAddrFloorNames = 100;   // 128 raw codes
constexpr std::uint16_t kAddrTexts = 432;        // 32 addresses per text, ending with code 0

// The single settings bytes in the order the pages move them: address and display data offset.
struct SettingsByte {
    std::uint16_t address;
    std::size_t offset;
};
constexpr std::array<SettingsByte, 5> kSettingsOrder{{
    {kAddrArrivalChime, kOffArrivalChime},
    {kAddrTopFloor, kOffTopFloor},
    {kAddrSignalMode, kOffSignalMode},
    {kAddrInputType, kOffInputType},
    {kAddrFlags, kOffFlags},
}};

// Display data files: the version word, then the display data.
constexpr std::uint32_t kFileVersion = 0x0A0A0001;
constexpr std::size_t kFileHeaderSize = 4;
// Longer files are settings files.
constexpr std::size_t kLongestDisplayDataFile = 1353;
// The page-data block of a settings file: the display data at kFileHeaderSize.
constexpr std::size_t kPageDataSize = 1349;

constexpr const char* kTooOld = "This PC-Software is too old!";
constexpr const char* kDisconnected = "Device disconnected";
constexpr const char* kTooManyInputs = "Too many inputs used!";
constexpr const char* kUnknownFileVersion =
    "Can't determine version of this file,\ntry to load anyway?\n(some characters in text may be wrong)";

}  // namespace pavo
