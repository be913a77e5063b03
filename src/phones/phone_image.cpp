/*
 * Converts between the telephone's settings image and the values its page shows. Encode lays each
 * text field into a character string, two characters per image byte, and packs the packed-text
 * area nibble by nibble. It then overwrites the bytes that are not plain packed text: two-digit
 * rings, the unit, the call types, and the dialtone and receipt flags. Decode reads the same
 * fields back, trimming blanks from each text. Holds and FindField let a caller check text before
 * Encode, which cuts longer texts to fit.
 */
#include "phones/phone_image.h"

#include <algorithm>

namespace {

constexpr char kBlank = ' ';
constexpr std::uint8_t kBlankNibble = 0xF;
constexpr std::uint8_t kStarNibble = 0xA;

std::uint8_t CharNibble(char c) {
    if (c == kBlank) return kBlankNibble;
    if (c == '*') return kStarNibble;
    // Any other character maps to its low four bits after subtracting '0', so ';' to '>' give 0xB
    // to 0xE. Characters that IsPackedChar rejects still yield some nibble, which is why Holds is
    // checked first.
    return static_cast<std::uint8_t>((c - '0') & 0xF);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(kBlank);
    if (first == std::string::npos) return {};
    // All blanks give an empty string. Otherwise it keeps the first through last non-blank, so "
    // 12  " gives "12".
    return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

std::string PadTwo(std::string s) {
    while (s.size() < 2) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

char PhoneImage::NibbleChar(std::uint8_t nibble) {
    // Only the low nibble counts, so callers may pass a byte shifted right without masking it.
    nibble &= 0xF;
    if (nibble == kBlankNibble) return kBlank;
    if (nibble == kStarNibble) return '*';
    return static_cast<char>('0' + nibble);  // 0xB..0xE: ";" to ">"
}

// Accepts exactly the sixteen characters NibbleChar can return, so these characters round-trip
// through a nibble.
bool PhoneImage::IsPackedChar(char c) { return IsDigit(c) || c == '*' || c == kBlank || (c >= ';' && c <= '>'); }

const PhoneImage::TextField* PhoneImage::FindField(int controlId) {
    // Searches linearly through kTextFields and returns nullptr when no field has that control id.
    for (const TextField& f : kTextFields)
        if (f.controlId == controlId) return &f;
    return nullptr;
}

bool PhoneImage::Holds(const TextField& field, std::string_view text) {
    // The length is checked first. A unit takes 1 character and others 2 * width, so a 4-byte
    // alarm code takes 8 characters.
    if (text.size() > static_cast<std::size_t>(field.MaxLength())) return false;
    // Digits fields also take '*', blanks and ';' to '>'.
    if (field.kind == FieldKind::Digits) return std::all_of(text.begin(), text.end(), IsPackedChar);
    // Days and rings are decimal numbers; the unit is one digit.
    return std::all_of(text.begin(), text.end(), IsDigit);
}

std::string PhoneImage::Unpack(int address, int width) const {
    std::string s;
    for (int a = address; a < address + width; ++a) {
        // High nibble first, so byte 0x12 gives "12" and 0xFF gives two blanks, which Trim
        // removes.
        s += NibbleChar(static_cast<std::uint8_t>((*this)[a] >> 4));
        s += NibbleChar((*this)[a]);
    }
    return Trim(s);
}

PhoneImage PhoneImage::Encode(const Values& values) {
    // The fields go into a text of two characters per byte, which is then
    // packed; a field without text leaves its blanks.
    std::string text(2 * basso::kImageSize, kBlank);
    for (const TextField& f : kTextFields) {
        auto it = values.texts.find(f.controlId);
        // A missing or empty text is skipped, leaving the field's blanks in place.
        if (it == values.texts.end() || it->second.empty()) continue;
        std::string s = it->second;
        if (f.kind == FieldKind::Days || f.kind == FieldKind::Rings) s = PadTwo(s);
        s.resize(std::min<std::size_t>(s.size(), static_cast<std::size_t>(f.MaxLength())));
        // The character offset is 2 * address: phone number 1 at address 4 starts at character 8.
        // Replacing s.size() characters with s keeps the string's length.
        text.replace(static_cast<std::size_t>(2 * f.address), s.size(), s);
    }

    PhoneImage image;
    // Only the first kPackedTextBytes bytes are packed; bytes beyond them keep kErasedByte from
    // the constructor until set below.
    for (int a = 0; a < basso::kPackedTextBytes; ++a) {
        const auto i = static_cast<std::size_t>(2 * a);
        // The first character goes to the high nibble: "1" and "2" give 0x12.
        image.Set(a, static_cast<std::uint8_t>(CharNibble(text[i]) << 4 | CharNibble(text[i + 1])));
    }
    for (const TextField& f : kTextFields) {
        const char* s = &text[static_cast<std::size_t>(2 * f.address)];
        // Two digits give n = 12 for "12", and 2 + 16 * 1 = 0x12. Anything else keeps the byte
        // from packing.
        if (f.kind == FieldKind::Rings && IsDigit(s[0]) && IsDigit(s[1])) {
            const int n = (s[0] - '0') * 10 + (s[1] - '0');
            image.Set(f.address, static_cast<std::uint8_t>(n < 10 ? n : n % 10 + 16 * (n / 10)));
        } else if (f.kind == FieldKind::Unit) {
            // A digit goes to the low nibble with a zero high nibble, so "3" gives 0x03; a blank
            // gives the erased byte.
            image.Set(f.address, s[0] == kBlank ? basso::kErasedByte : CharNibble(s[0]));
        }
    }
    const auto callType = [&](int i) {
        const int t = values.callTypes[static_cast<std::size_t>(i)];
        // Out-of-range values, kNoCallType among them, are written as 0.
        return static_cast<std::uint8_t>(t < 0 || t >= basso::kCallTypeCount ? 0 : t);
    };
    // Two call types per byte, the first in the high nibble: types 1 and 2 give 0x12.
    image.Set(basso::kCallTypes12Address, static_cast<std::uint8_t>(callType(0) << 4 | callType(1)));
    image.Set(basso::kCallTypes34Address, static_cast<std::uint8_t>(callType(2) << 4 | callType(3)));
    image.Set(basso::kDialtoneAddress, values.detectDialtone ? 0xFF : 0x00);
    // The receipt flag is inverted: 0x00 means on.
    image.Set(basso::kReceiptAddress, values.receipt ? 0x00 : 0xFF);
    return image;
}

PhoneImage::Values PhoneImage::Decode() const {
    Values v;
    for (const TextField& f : kTextFields) {
        if (f.kind == FieldKind::Unit) {
            // Only the low digit shows; 0xFF is no unit.
            PhoneImage unit;
            // Setting the high nibble to 0xF makes it a blank that Trim drops, so 0x03 reads "3"
            // and 0xFF reads "".
            unit.Set(0, static_cast<std::uint8_t>((*this)[f.address] | 0xF0));
            v.texts[f.controlId] = unit.Unpack(0, 1);
        } else {
            v.texts[f.controlId] = Unpack(f.address, f.width);
        }
    }
    const std::uint8_t nibbles[] = {
        static_cast<std::uint8_t>((*this)[basso::kCallTypes12Address] >> 4),
        static_cast<std::uint8_t>((*this)[basso::kCallTypes12Address] & 0xF),
        static_cast<std::uint8_t>((*this)[basso::kCallTypes34Address] >> 4),
        static_cast<std::uint8_t>((*this)[basso::kCallTypes34Address] & 0xF),
    };
    // A nibble of kCallTypeCount or more reads as none, so an erased 0xF gives kNoCallType.
    for (std::size_t i = 0; i < v.callTypes.size(); ++i)
        v.callTypes[i] = nibbles[i] < basso::kCallTypeCount ? nibbles[i] : kNoCallType;
    // Dialtone is on for any nonzero byte, while receipt is on only for 0, mirroring Encode.
    v.detectDialtone = (*this)[basso::kDialtoneAddress] != 0;
    v.receipt = (*this)[basso::kReceiptAddress] == 0;
    return v;
}

PhoneImage PhoneImage::EraseImage() {
    // All bytes start as kErasedByte; only the unit and the two call-type bytes get their own
    // erase values.
    PhoneImage image;
    image.Set(basso::kUnitAddress, basso::kErasedUnit);
    image.Set(basso::kCallTypes12Address, basso::kErasedCallTypes12);
    image.Set(basso::kCallTypes34Address, basso::kErasedCallTypes34);
    return image;
}
