#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/setting_row.h"

// How the Duo page's settings look on the wire.
class DuoValues {
public:
    // Payload of a digit-string write: the parameter number, then one byte
    // per character; an empty text is the single byte 0xFF, an empty PIN
    // code four zero bytes.
    static std::vector<std::uint8_t> DigitStringPayload(std::uint8_t param, std::string_view text);
    // The text of a digit string read; empty when its first byte is 0xFF.
    static std::string DigitStringText(const std::uint8_t* data, std::size_t length);

    // A digit string as the telephone keeps it: a digit per byte, the single
    // byte 0xFF when empty.
    static std::vector<std::uint8_t> StoredDigits(std::string_view text);
    // What the telephone keeps for a setting of the page's table holding
    // `value` as the field shows it: digit strings as above, the output mode
    // as its device value, every other setting as one byte.
    static std::vector<std::uint8_t> StoredBytes(const SettingRow& row, std::string_view value);

    // Output mode: radio button index (Standard, EN81-70, Activate w DTMF)
    // and device value (0, 3, 1); an unknown device value reads as Standard.
    static std::uint8_t OutputModeToDevice(int index);
    static int OutputModeFromDevice(std::uint8_t value);

    // Call type of the supervision and test numbers: list index (P100, Q23,
    // CPC) and device value (0, 2, 3); the device's VOICE (1) reads as P100.
    static std::uint8_t ShortCallTypeToDevice(int index);
    static int ShortCallTypeFromDevice(std::uint8_t value);

    // Parameter 85, written beside a changed redial time-out of n: 5 n, kept to 8 bits.
    static std::uint8_t RedialTicks(unsigned n);

    // The version texts of the answers to commands 37, 38 and 40.
    static std::string SoftwareVersionText(std::uint16_t value);
    static std::string HardwareVersionText(std::uint16_t value);
    static std::string SoftwareDateText(std::uint16_t value);
};
