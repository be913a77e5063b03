#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "phones/basso_protocol.h"

// The 130-byte settings memory of the Vokara Alto and Basso telephones and
// its encoding. Numbers and codes are packed digits, two characters a byte,
// the first in the high nibble: 0x0..0x9 the digits, 0xA "*", 0xB..0xE the
// characters ";" to ">", 0xF a blank. The fields are keyed by the id of the
// page control that shows them.
class PhoneImage {
public:
    enum class FieldKind {
        Digits,  // packed digits, blank-filled
        Days,    // one byte, two BCD digits (time between test calls)
        Rings,   // one byte, two BCD digits (rings before auto-answer)
        Unit,    // one digit in the low nibble; 0xFF none
    };
    struct TextField {
        int controlId;
        int address;
        int width;  // bytes
        FieldKind kind;
        // Characters the field takes.
        constexpr int MaxLength() const { return kind == FieldKind::Unit ? 1 : 2 * width; }
    };
    // Every text field, in the order a write lays them into the image.
    static constexpr std::array<TextField, 15> kTextFields{{
        {1031, 0, 4, FieldKind::Digits},     // alarm code 1
        {1023, 4, 8, FieldKind::Digits},     // phone number 1
        {1024, 12, 8, FieldKind::Digits},    // phone number 2
        {1025, 20, 8, FieldKind::Digits},    // phone number 3
        {1026, 28, 8, FieldKind::Digits},    // phone number 4
        {1041, 36, 8, FieldKind::Digits},    // test call number
        {1029, 52, 8, FieldKind::Digits},    // supervision
        {1028, 60, 8, FieldKind::Digits},    // battery alarm (Basso)
        {1043, 68, 2, FieldKind::Digits},    // PIN code
        {1035, 70, 4, FieldKind::Digits},    // alarm code 2 (Basso)
        {1027, 74, 8, FieldKind::Digits},    // minicall
        {1047, 82, 1, FieldKind::Days},      // time between tests
        {1048, 83, 1, FieldKind::Rings},     // rings before auto-answer
        {1030, 88, 8, FieldKind::Digits},    // user call (Basso)
        {1045, basso::kUnitAddress, 1, FieldKind::Unit},
    }};
    static constexpr int kNoCallType = -1;

    // What the image holds, as the page's controls show it.
    struct Values {
        std::map<int, std::string> texts;  // by control id; a field not given stays blank (0xFF)
        std::array<int, basso::kCallTypeCount> callTypes{};  // item index, kNoCallType: none
        bool detectDialtone = true;
        bool receipt = false;
    };

    using Bytes = std::array<std::uint8_t, basso::kImageSize>;

    PhoneImage() { m_bytes.fill(basso::kErasedByte); }
    explicit PhoneImage(const Bytes& bytes) : m_bytes(bytes) {}

    // The image a write sends: every field of `values` laid out, the rest 0xFF.
    // Days and rings shorter than two characters are padded with "0" on the left.
    // Texts are expected to pass Holds; a longer text is cut to its field.
    static PhoneImage Encode(const Values& values);
    // The controls' values: texts trimmed of blanks, call types of nibbles
    // above 3 as none.
    Values Decode() const;
    // What an erase writes to addresses 0..kLastEraseAddress.
    static PhoneImage EraseImage();

    // Whether `text` fits the field and has only characters the image can
    // hold there, so encoding it changes no other field.
    static bool Holds(const TextField& field, std::string_view text);
    static const TextField* FindField(int controlId);

    // One nibble as its character, and back (nothing for a character no nibble holds).
    static char NibbleChar(std::uint8_t nibble);
    static bool IsPackedChar(char c);

    const Bytes& bytes() const { return m_bytes; }
    std::uint8_t operator[](int address) const { return m_bytes[static_cast<std::size_t>(address)]; }
    void Set(int address, std::uint8_t value) { m_bytes[static_cast<std::size_t>(address)] = value; }

private:
    // The characters of `width` bytes from `address`, blanks trimmed at both ends.
    std::string Unpack(int address, int width) const;

    Bytes m_bytes;
};
