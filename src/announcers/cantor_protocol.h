#pragma once
#include <cstdint>

#include "sound/sound_page_texts.h"

// What the announcer pages (Cantor, Cantor Bus) and their virtual twins agree
// on: the identification commands and their answers, the configuration block
// commands, the block's layout and the fixed texts. The sound memory commands
// are SoundStore's.
namespace cantor {

constexpr std::uint32_t kBaud = 115200;

// Short identification commands (value 0).
constexpr std::uint8_t kCmdVersion = 0x25;       // major << 8 | minor
constexpr std::uint8_t kCmdHardware = 0x26;      // 2 << 8 | 0 on every announcer
constexpr std::uint8_t kCmdSoftwareType = 0x27;  // low byte: kType*
constexpr std::uint8_t kCmdDate = 0x28;          // year digit << 12 | month << 8 | day
constexpr std::uint32_t kQueryTimeoutMs = 3000;
constexpr std::uint32_t kBusTypeTimeoutMs = 2000;
constexpr std::uint32_t kDateTimeoutMs = 1000;
constexpr std::uint16_t kHardware = 0x0200;

// The oldest software the parallel page talks to: 1.63.
constexpr std::uint16_t kOldestVersion = 0x013F;

// Software types (command 0x27).
constexpr std::uint8_t kTypeCantor = 1;
constexpr std::uint8_t kTypeDudu = 2;
constexpr std::uint8_t kTypeR5005 = 3;
constexpr std::uint8_t kTypeCantorSt = 4;
constexpr std::uint8_t kTypeKBus = 5;
constexpr std::uint8_t kTypeCantorNew = 6;
constexpr std::uint8_t kTypeRaz2Uzidaz = 7;

// Configuration block: 0x8A [address BE, length] -> long 0x0A [length bytes];
// 0x8B [address low byte, n <= 32, n bytes] -> short 0x0B.
constexpr std::uint8_t kCmdReadConfig = 0x8A;
constexpr std::uint8_t kCmdWriteConfig = 0x8B;
constexpr std::uint32_t kReadConfigTimeoutMs = 500;
constexpr std::uint32_t kWriteConfigTimeoutMs = 2000;
constexpr std::uint32_t kConfigPiece = 32;
// Memory chips: 0x8D [0] -> long 0x0D [maker 1, device 1, maker 2, device 2].
constexpr std::uint8_t kCmdMemoryChips = 0x8D;
constexpr std::uint32_t kMemoryChipsTimeoutMs = 1000;
// The bus page's short frame after a write (no answer is read).
constexpr std::uint8_t kCmdBusRestart = 0x7D;
// Stop playing (SoundStore::kStopCommand), for the twins and tests.
constexpr std::uint8_t kCmdStop = 0x53;

// The 200-byte configuration block.
constexpr std::uint32_t kConfigSize = 200;
constexpr std::uint8_t kConfigPresent = 0x65;
constexpr std::uint32_t kOffPresent = 0;
constexpr std::uint32_t kOffModel1 = 1;  // parallel: input type
constexpr std::uint32_t kOffModel2 = 2;  // parallel: trigger
constexpr std::uint32_t kOffLiveCount = 3;
constexpr std::uint32_t kOffIndexBase = 4;  // 4 bytes LE
constexpr std::uint32_t kOffInputMask = 8;
constexpr std::uint32_t kOffInputCount = 9;
constexpr std::uint32_t kOffMemorySize = 10;  // 4 bytes LE
constexpr std::uint32_t kConnectReadSize = 14;  // what Connect reads: up to M
// Bus model bytes.
constexpr std::uint32_t kOffFloorLabels = 14;  // 2 bytes per floor, 32 floors
constexpr std::uint32_t kOffTrigger1 = 130;    // address, bit
constexpr std::uint32_t kOffTrigger2 = 132;    // address, bit
constexpr std::uint32_t kOffRsMessages = 150;  // 2 bytes per message, 8 messages

// The index and top bands an announcer's memory must hold at least.
constexpr std::uint32_t kSmallestMemory = 320;

constexpr const char* kProductName = "Cantor";
constexpr const char* kBusProductName = "Cantor Bus";

constexpr const char* kSwTypeUnknown = "SW type unknown";
constexpr const char* kSwTypeKBus = "SW type is K-Bus";
constexpr const char* kBadHardware = "No cantor attached (bad hwr)";
constexpr const char* kBusBadHardware = "No cantor kbus attached (bad hwr)";
constexpr const char* kBusBadSoftware = "No cantor kbus attached (bad swt)";
constexpr const char* kBusSwTypeLabel = "Cantor kbus";
constexpr const char* kConnected = "Connected to Cantor";

constexpr const char* kNoConfiguration = "No configuration present\n\rLoading default configuration";
constexpr const char* kWriteQuestion = "Do you want to write changes to HW?\r\nDownload time approx %d seconds.";
constexpr const char* kFailedToCommunicate = "Failed to communicate with Cantor!";
constexpr const char* kModifyQuestion = sound_texts::kModifyQuestion;
constexpr const char* kProgrammingAborted = sound_texts::kProgrammingAborted;
constexpr const char* kProgrammingError = "Error while programming!";
constexpr const char* kNoSoundsToUpload = sound_texts::kNoSoundsToUpload;
constexpr const char* kUploadQuestion = sound_texts::kUploadQuestion;
constexpr const char* kSaveSoundsQuestion = sound_texts::kSaveSoundsQuestion;
constexpr const char* kUploading = "Wait while uploading...";
constexpr const char* kUploadingSounds = sound_texts::kUploadingSounds;
constexpr const char* kPlayingSound = sound_texts::kPlayingSound;
constexpr const char* kPlayingSounds = sound_texts::kPlayingSounds;
// Our own: a memory size the device cannot have (the mended wrap-around).
constexpr const char* kBadMemorySize =
    "The device reports a sound memory of %u bytes, less than the %u bytes of its sound index; the memory size "
    "%u is kept.";

// Bytes per second over the link, for the time estimates.
constexpr std::uint32_t kBytesPerSecond = 2000;

constexpr const char* kBusObjectName = "CantorBus_Data";

}  // namespace cantor
