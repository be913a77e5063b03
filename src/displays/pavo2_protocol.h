#pragma once
#include <cstdint>

#include "displays/pavo_protocol.h"

// The Pavo2 floor display beyond the shared display protocol: its
// identification, line rate and sound memory.
namespace pavo2 {

constexpr std::uint32_t kBaud = 115200;

// Identification (command 0x26): model 3, variant 1.
constexpr std::uint8_t kModel = 3;
constexpr std::uint8_t kVariant = 1;
constexpr std::uint16_t kIdentification = kModel << 8 | kVariant;

// The sound memory ends here; its index lies just below.
constexpr std::uint32_t kDataLimit = 1048576;
// The upload question's estimate of the line's pace.
constexpr std::uint32_t kUploadBytesPerSecond = 9000;

constexpr const char* kProductName = "Pavo2";
constexpr const char* kNotDetected = "No Pavo2 detected\n";
constexpr const char* kNotPavo2 = "Device attached is NOT Pavo2";
constexpr const char* kWriteQuestion = "Write data to Pavo2 now?";
constexpr const char* kConnecting = "Connecting to Pavo2...";
constexpr const char* kReading = "Reading data...";
constexpr const char* kReadingSounds = "Reading sound information...";
constexpr const char* kWriting = "Writing data...";
constexpr const char* kDownloadingSounds = "Downloading sounds...";
constexpr const char* kVersionFormat = "SW version: %d.%02d";
// The floor list has more rows than the sound index has floor slots.
constexpr const char* kNoSoundForFloor =
    "Floor %02d cannot have a sound: the Pavo2 plays sounds for floors 00 to %02d only.";

}  // namespace pavo2
