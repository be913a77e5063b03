#pragma once
#include <cstdint>

#include "displays/pavo_protocol.h"

// The Pavo1 floor display beyond the shared display protocol: its
// identification, line rate, the K-Bus addresses and its fixed texts.
namespace pavo1 {

constexpr std::uint32_t kBaud = 9600;

// Identification (command 0x26): model 2; variant 0 plain, 1 and 3 answer a
// version query before they take commands; bit 1 (pavo::kFeatureBit) marks
// the K-Bus firmware.
constexpr std::uint8_t kModel = 2;
constexpr std::uint8_t kVariantPlain = 0;
constexpr std::uint8_t kVariantOne = 1;
constexpr std::uint8_t kVariantKBus = 3;

// K-Bus address bytes in display memory.
constexpr std::uint16_t kAddrBusHigh = 96;
constexpr std::uint16_t kAddrBusLow = 97;
constexpr int kMaxBusAddress = 63;

constexpr const char* kNotDetected = "No Pavo1 detected\n";
constexpr const char* kNotPavo1 = "Device attached is NOT Pavo1";
constexpr const char* kWriteQuestion = "Write data to Pavo1 now?";
constexpr const char* kConnecting = "Connecting to Pavo1...";
constexpr const char* kReading = "Reading data...";
constexpr const char* kWriting = "Writing data...";
constexpr const char* kVersionFormat = "SW version: %d.%02d";

}  // namespace pavo1
