#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "displays/pavo_protocol.h"

class DeviceLink;
namespace ui {
class ProgressBar;
}

// The character codes of one floor display firmware generation (A to F) and
// the display data in that generation's codes, with the transfer of the
// display data to and from the display memory.
//
// Floor names are kept in the display's own codes; text messages in the
// PC's character set, coded on the way to the device. Codes 0x80..0xFF are
// never shifted (the firmware compares them as signed bytes).
class CPavoCodec {
public:
    enum class Variant : std::uint8_t { A, B, C, D, E, F };
    static constexpr int kVariantCount = 6;

    explicit CPavoCodec(Variant variant);

    // The generation of a firmware version (major << 8 | minor); nothing for a
    // firmware this program does not know.
    static std::optional<Variant> ForFirmware(std::uint16_t version);

    Variant GetVariant() const { return m_variant; }
    char GetName() const { return static_cast<char>('A' + static_cast<int>(m_variant)); }

    std::uint8_t DecodeBase(std::uint8_t code) const;
    std::uint8_t EncodeBase(char ch) const;
    // Floor-name characters.
    std::uint8_t EncodeChar(char ch) const;
    char DecodeChar(std::uint8_t code) const;
    // Text-message characters: the message font has digits of its own.
    std::uint8_t EncodeTextChar(char ch) const;
    // Text messages the firmware holds.
    int GetTextCount() const;

    pavo::DisplayData& Data() { return m_data; }
    const pavo::DisplayData& Data() const { return m_data; }

    // The display data from and to the display memory, one byte per command,
    // in the order the firmware expects; progress runs over the floor names.
    // A failure resets the progress and is raised again.
    void ReadFromDevice(DeviceLink& link, ui::ProgressBar* progress);
    void WriteToDevice(DeviceLink& link, ui::ProgressBar* progress) const;

    // One byte of the display memory as the write sends it: the address and
    // the 16-bit value of command 0x23.
    struct MemoryWrite {
        std::uint16_t address;
        std::uint16_t value;
    };
    // The writes of WriteToDevice in their order; applying their low bytes to
    // a memory gives what a display holds after the write.
    std::vector<MemoryWrite> MemoryWrites() const;

    // One byte of display memory (commands 0x22, and 0x29 with 0x23). The
    // firmware takes the written byte sign-extended, except the flags byte.
    static std::uint8_t ReadByte(DeviceLink& link, std::uint16_t address);
    static void WriteByte(DeviceLink& link, std::uint16_t address, std::uint8_t value, bool signExtend = true);
    static void WriteWord(DeviceLink& link, std::uint16_t address, std::uint16_t value);
    static std::uint16_t WriteValue(std::uint8_t byte, bool signExtend = true);

private:
    std::uint8_t ShiftForEncode(std::uint8_t code) const;
    std::uint8_t ShiftForDecode(std::uint8_t code) const;

    Variant m_variant;
    pavo::DisplayData m_data{};
};
