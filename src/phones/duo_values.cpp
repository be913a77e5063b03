/*
 * Converts between the page's values and the bytes the Duo uses. It builds payloads for the
 * digit-string write command and decodes digit replies. It turns a settings row's text into the
 * bytes stored for it, and maps radio or list indexes to device values and back. It also scales
 * the redial setting and formats the three version words for the identity line.
 */
#include "phones/duo_values.h"

#include <charconv>
#include <cstdio>

#include "link/digit_bytes.h"
#include "phones/duo_protocol.h"

// The payload is the parameter byte followed by the encoded digits. When the text is empty, the
// PIN sends kPinDigits zero bytes and every other parameter sends the end marker alone.
std::vector<std::uint8_t> DuoValues::DigitStringPayload(std::uint8_t param, std::string_view text) {
    // Reserved up front: g++ 12 at -O3 sees the insert below grow a one-byte
    // buffer and warns of an out-of-bounds copy that cannot happen.
    std::vector<std::uint8_t> payload;
    payload.reserve(1 + text.size() + duo::kPinDigits + 1);
    payload.push_back(param);
    if (!text.empty()) {
        const auto digits = DigitBytes::Encode(text);
        payload.insert(payload.end(), digits.begin(), digits.end());
    } else if (param == duo::kPin) {
        payload.insert(payload.end(), duo::kPinDigits, 0);
    } else {
        payload.push_back(DigitBytes::kEnd);
    }
    return payload;
}

std::string DuoValues::DigitStringText(const std::uint8_t* data, std::size_t length) {
    return DigitBytes::Decode(data, length);
}

// An empty text is stored as the end marker alone, whatever the parameter; unlike
// DigitStringPayload, the PIN gets no zero bytes here.
std::vector<std::uint8_t> DuoValues::StoredDigits(std::string_view text) {
    if (text.empty()) return {DigitBytes::kEnd};
    return DigitBytes::Encode(text);
}

std::vector<std::uint8_t> DuoValues::StoredBytes(const SettingRow& row, std::string_view value) {
    // Edits encoded as Digits or NumberText are stored as digit bytes. Everything else is parsed
    // as an unsigned number, and a failed or empty parse leaves 0.
    if (row.kind == SettingRow::Kind::Edit && row.encoding != SettingRow::Encoding::Word) return StoredDigits(value);
    unsigned number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    // For the output mode, the stored byte is the device value, not the button index: index 1
    // (EN81-70) is stored as 3.
    if (row.param == duo::kOutputMode) return {OutputModeToDevice(static_cast<int>(number))};
    return {static_cast<std::uint8_t>(number)};
}

// The button index maps to a device value as 0→0, 1→3 and 2→1. Any other index falls back to
// Standard.
std::uint8_t DuoValues::OutputModeToDevice(int index) {
    switch (index) {
        case 1: return duo::kOutputEn8170;
        case 2: return duo::kOutputDtmf;
        default: return duo::kOutputStandard;
    }
}

// This is the inverse of OutputModeToDevice; any unknown device value shows as Standard (index 0).
int DuoValues::OutputModeFromDevice(std::uint8_t value) {
    switch (value) {
        case duo::kOutputDtmf: return 2;
        case duo::kOutputEn8170: return 1;
        default: return 0;
    }
}

// The three-entry list P100, Q23, CPC maps to 0, 2 and 3. Reading back turns VOICE (1), or any
// other unknown value, into index 0.
std::uint8_t DuoValues::ShortCallTypeToDevice(int index) {
    switch (index) {
        case 1: return duo::kCallTypeQ23;
        case 2: return duo::kCallTypeCpc;
        default: return duo::kCallTypeP100;
    }
}

int DuoValues::ShortCallTypeFromDevice(std::uint8_t value) {
    switch (value) {
        case duo::kCallTypeQ23: return 1;
        case duo::kCallTypeCpc: return 2;
        default: return 0;
    }
}

// The result is five ticks per unit: a redial of 8 gives 40.
std::uint8_t DuoValues::RedialTicks(unsigned n) { return static_cast<std::uint8_t>(5 * n); }

// The high byte is the major number and the low byte is two minor digits: 0x0203 gives "SW version
// 2.03".
std::string DuoValues::SoftwareVersionText(std::uint16_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "SW version %d.%02d", value >> 8, value & 0xFF);
    return text;
}

std::string DuoValues::HardwareVersionText(std::uint16_t value) {
    char text[32];
    // Only the low byte is shown, and the digit after the point is always 0: 0x0105 gives "HW
    // version  5.0 ".
    std::snprintf(text, sizeof text, "HW version  %d.%d ", value & 0xFF, 0);
    return text;
}

std::string DuoValues::SoftwareDateText(std::uint16_t value) {
    char text[32];
    // The value splits into the top 4 bits, the next 4 bits and the low byte: 0x3A17 gives "SW
    // date  03-10-23".
    std::snprintf(text, sizeof text, "SW date  %02d-%02d-%02d", value >> 12, (value >> 8) & 15, value & 255);
    return text;
}
