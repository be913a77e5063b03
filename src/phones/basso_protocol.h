#pragma once
#include <cstdint>

// The protocol of the Vokara Alto and Basso telephones, shared by their pages,
// the service alarm test and their virtual twins. Both models keep their
// settings in a 130-byte EEPROM moved byte by byte with short commands; the
// Basso also takes the alarm message of the service alarm test.
namespace basso {

constexpr std::uint32_t kBaud = 9600;

// Short commands; each is answered by a short frame with the same code.
constexpr std::uint8_t kCmdEndProgramming = 0;
constexpr std::uint8_t kCmdBeginProgramming = 1;
constexpr std::uint8_t kCmdReadByte = 2;    // value: address; reply low byte: the memory byte
constexpr std::uint8_t kCmdWriteByte = 6;   // value: byte << 8 | address
constexpr std::uint8_t kCmdVersion = 23;    // reply: major << 8 | minor
constexpr std::uint32_t kReplyTimeoutMs = 2000;

// The EEPROM image.
constexpr int kImageSize = 130;
constexpr int kLastEraseAddress = 125;     // an erase writes addresses 0..125 only
constexpr int kReservedAddress = 126;      // 126 and 127 are read, never written
constexpr int kReservedCount = 2;
constexpr int kUnitAddress = 123;
constexpr int kCallTypes12Address = 124;   // phone 1 in the high nibble, phone 2 in the low
constexpr int kCallTypes34Address = 125;
constexpr int kDialtoneAddress = 128;      // 0xFF on, 0x00 off
constexpr int kReceiptAddress = 129;       // 0x00 on, 0xFF off
constexpr int kPackedTextBytes = 96;       // bytes 0..95 hold the packed numbers and codes

// The memory as an erase leaves it: 0xFF up to 122, then the unit, call types.
constexpr std::uint8_t kErasedByte = 0xFF;
constexpr std::uint8_t kErasedUnit = 0xF0;
constexpr std::uint8_t kErasedCallTypes12 = 0x00;
constexpr std::uint8_t kErasedCallTypes34 = 0x11;

// Call types, the nibble being the item index of the call type combo boxes.
constexpr int kCallTypeCount = 4;
constexpr const char* kCallTypeNames[kCallTypeCount] = {"P100", "VOICE", "MINICALL", "CPC"};

// The service alarm test (Basso only): a 7-byte alarm message
// [type, 4, letter, number, flags, position, check], check = 0xFF XOR bytes 0..5.
constexpr std::uint8_t kAlarmSupervision = 0x80;
constexpr std::uint8_t kAlarmUser = 0x81;
constexpr std::uint8_t kAlarmDataLength = 4;
constexpr int kAlarmMessageSize = 7;
// Every answer of the telephone is 3 bytes; its first byte is the status code.
constexpr int kAnswerSize = 3;
constexpr std::uint32_t kFirstAnswerTimeoutMs = 2000;
constexpr std::uint32_t kResultTimeoutMs = 60000;

// Status codes of the answers; kStatusTimeOut is the dialog's own for a missing answer.
constexpr std::uint8_t kStatusNone = 0;
constexpr std::uint8_t kStatusTimeOut = 1;
constexpr std::uint8_t kStatusStandard = 128;
constexpr std::uint8_t kStatusSpecial = 129;
constexpr std::uint8_t kStatusAccepted = 130;
constexpr std::uint8_t kStatusLineBusy = 131;
constexpr std::uint8_t kStatusMessageLength = 132;
constexpr std::uint8_t kStatusNoNumber = 133;
constexpr std::uint8_t kStatusNoLine = 134;
constexpr std::uint8_t kStatusNoAnswer = 135;
constexpr std::uint8_t kStatusTransmittedOk = 136;
constexpr std::uint8_t kStatusNoTransmission = 137;

}  // namespace basso
