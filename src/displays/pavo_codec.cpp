/*
 * Translates between PC characters and the character codes of each floor display firmware
 * generation, and moves display data between a codec's buffer and display memory one byte per
 * command. Encoding first maps a character to a base code (digits, letters, then the table rows
 * the generation knows) and then applies the generation's shift; decoding undoes the shift first
 * and only then looks the base code up, so the two steps must keep this order. Generation F skips
 * the tables and uses code page 850. Reads and writes both go settings, input map, texts, floor
 * names.
 */
#include "displays/pavo_codec.h"

#include <array>
#include <string>

#include "link/device_link.h"
#include "platform/code_page_850.h"
#include "ui/progress_bar.h"

namespace {

using Variant = CPavoCodec::Variant;

// Each generation gets one bit, so a row's mask says which generations know its character; e.g.
// bit(Variant::C) is 1u << 2 = 4.
constexpr unsigned bit(Variant v) { return 1u << static_cast<unsigned>(v); }
constexpr unsigned kAtoE = bit(Variant::A) | bit(Variant::B) | bit(Variant::C) | bit(Variant::D) | bit(Variant::E);
// Masks for characters that later generations added: kBtoE drops A, and kCtoE drops A and B.
constexpr unsigned kBtoE = kAtoE & ~bit(Variant::A);
constexpr unsigned kCtoE = kBtoE & ~bit(Variant::B);

// Characters beyond digits and capitals, and the generations that know them.
struct Row {
    char ch;
    std::uint8_t code;
    // Mask of bit() values; no mask includes F, which never consults the table.
    unsigned variants;
};
constexpr std::array<Row, 14> kRows{{
    {'\xC5', 0x24, kAtoE},  // Å
    {'\xC4', 0x25, kAtoE},  // Ä
    {'\xD6', 0x26, kAtoE},  // Ö
    {'\xC6', 0x27, kAtoE},  // Æ
    {'\xD8', 0x28, kAtoE},  // Ø
    {'\xBD', 0x2E, kAtoE},  // ½
    {'-', 0x2C, kAtoE},
    {' ', 0x31, kAtoE},
    {'.', 0x34, kAtoE},
    {'!', 0x35, kAtoE},
    {'>', 0x29, kBtoE},
    {'<', 0x2A, kBtoE},
    {'\xA4', 0x2F, kBtoE},  // ¤
    {'/', 0x2B, kCtoE},
}};
// '|' and '+' are kept out of kRows, but forEachRow visits them after it; '+' exists only in
// generation E.
constexpr Row kBar{'|', 0x30, kCtoE};
constexpr Row kPlus{'+', 0x2D, bit(Variant::E)};

// The earliest generations squeezed codes out of their tables: an encoded
// code above each limit (in this order) moves down by one.
struct Shift {
    // Thresholds that ShiftForEncode tries in array order and ShiftForDecode in reverse order;
    // only the first count entries are used.
    std::array<std::uint8_t, 3> limits;
    int count;
};
// Indexed by the Variant's numeric value, so the entries must stay in A..F order. Example for B:
// '.' has base code 0x34, which is above 0x30 (giving 0x33) and above 0x2B (giving 0x32); decoding
// 0x32 reaches 0x2B (giving 0x33) and then 0x30 (giving 0x34).
constexpr std::array<Shift, 6> kShifts{{
    {{0x2F, 0x2A, 0x29}, 3},  // A
    {{0x30, 0x2B, 0}, 2},     // B
    {{0, 0, 0}, 0},           // C
    {{0x2D, 0, 0}, 1},        // D
    {{0, 0, 0}, 0},           // E
    {{0, 0, 0}, 0},           // F
}};

constexpr std::uint8_t kCp850Less = 0x18;
constexpr std::uint8_t kCp850Greater = 0x19;

// Calls f for each row the generation knows, in table order and then '|' and '+'.
template <class F>
void forEachRow(Variant v, F f) {
    for (const Row& r : kRows)
        if (r.variants & bit(v)) f(r);
    if (kBar.variants & bit(v)) f(kBar);
    if (kPlus.variants & bit(v)) f(kPlus);
}

// True for codes 0x80..0xFF, which the shift leaves untouched and DecodeBase handles before the
// tables.
bool isSigned(std::uint8_t code) { return code & 0x80; }

// Keeps the progress bar honest when a transfer breaks off.
class ProgressReset {
public:
    explicit ProgressReset(ui::ProgressBar* bar) : m_bar(bar) {}
    // Runs whenever the scope ends, on success as well as during exception unwinding; a null bar
    // is ignored.
    ~ProgressReset() {
        if (m_bar) m_bar->SetPos(0);
    }
    ProgressReset(const ProgressReset&) = delete;
    ProgressReset& operator=(const ProgressReset&) = delete;

private:
    ui::ProgressBar* m_bar;
};

}  // namespace

CPavoCodec::CPavoCodec(Variant variant) : m_variant(variant) {}

// Example: 0x0146 is major 1, minor 70, which gives C; 0x0128 gives A and 0x0214 gives F. Major 0
// with a minor above 40, or any major of 3 or more, gives nothing.
std::optional<CPavoCodec::Variant> CPavoCodec::ForFirmware(std::uint16_t version) {
    const int major = version >> 8;
    const int minor = version & 0xFF;
    if (version < 0x200 && minor <= 40) return Variant::A;
    if (major == 1) return minor < 70 ? Variant::B : Variant::C;
    if (major == 2) return minor < 10 ? Variant::D : minor < 20 ? Variant::E : Variant::F;
    return std::nullopt;
}

// Letters of either case share codes 0x0A..0x23; a character that no rule or row matches is passed
// through as its own byte value.
std::uint8_t CPavoCodec::EncodeBase(char ch) const {
    const auto c = static_cast<std::uint8_t>(ch);
    if (m_variant == Variant::F) return c;
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 0x0A);
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c - 'A' + 0x0A);
    std::uint8_t code = c;
    forEachRow(m_variant, [&](const Row& r) {
        if (r.ch == ch) code = r.code;
    });
    return code;
}

std::uint8_t CPavoCodec::DecodeBase(std::uint8_t code) const {
    if (m_variant == Variant::F) return code;
    // Signed codes are the message font's digits: 0x85 - 0x50 = 0x35, the character '5', which
    // matches EncodeTextChar's 0x80 + digit.
    if (isSigned(code)) return static_cast<std::uint8_t>(code - 0x50);
    if (code <= 0x09) return static_cast<std::uint8_t>('0' + code);
    if (code >= 0x0A && code <= 0x23) return static_cast<std::uint8_t>('A' + code - 0x0A);
    std::uint8_t ch = code;
    forEachRow(m_variant, [&](const Row& r) {
        if (r.code == code) ch = static_cast<std::uint8_t>(r.ch);
    });
    return ch;
}

// Each limit the code exceeds lowers it by one. Example for D: '½' has base code 0x2E, which is
// above 0x2D, so it is sent as 0x2D; '-' at 0x2C stays 0x2C.
std::uint8_t CPavoCodec::ShiftForEncode(std::uint8_t code) const {
    if (isSigned(code)) return code;
    const Shift& s = kShifts[static_cast<int>(m_variant)];
    for (int i = 0; i < s.count; ++i)
        if (code > s.limits[i]) --code;
    return code;
}

// Walks the limits backwards and raises a code that has reached a limit; for D this turns 0x2D
// back into 0x2E.
std::uint8_t CPavoCodec::ShiftForDecode(std::uint8_t code) const {
    if (isSigned(code)) return code;
    const Shift& s = kShifts[static_cast<int>(m_variant)];
    for (int i = s.count - 1; i >= 0; --i)
        if (code >= s.limits[i]) ++code;
    return code;
}

std::uint8_t CPavoCodec::EncodeChar(char ch) const {
    if (m_variant == Variant::F) {
        if (ch == '<') return kCp850Less;
        if (ch == '>') return kCp850Greater;
        const auto c = static_cast<std::uint8_t>(ch);
        // A Latin-1 character without a code page 850 position is sent as its own byte.
        return platform::CodePage850::fromLatin1(c).value_or(c);
    }
    return ShiftForEncode(EncodeBase(ch));
}

char CPavoCodec::DecodeChar(std::uint8_t code) const {
    if (m_variant == Variant::F) {
        if (code == kCp850Less) return '<';
        if (code == kCp850Greater) return '>';
        return static_cast<char>(platform::CodePage850::toUnicode(code) & 0xFF);
    }
    return static_cast<char>(DecodeBase(ShiftForDecode(code)));
}

std::uint8_t CPavoCodec::EncodeTextChar(char ch) const {
    // Non-F digits are sent as 0x80 + digit, e.g. '7' as 0x87. Being signed, they skip the shift,
    // and they can never equal the 0 that ends a text, which EncodeBase would give for '0'.
    if (m_variant != Variant::F && ch >= '0' && ch <= '9') return static_cast<std::uint8_t>(0x80 + ch - '0');
    return EncodeChar(ch);
}

int CPavoCodec::GetTextCount() const { return m_variant == Variant::D || m_variant == Variant::E ? 10 : 8; }

std::uint8_t CPavoCodec::ReadByte(DeviceLink& link, std::uint16_t address) {
    return static_cast<std::uint8_t>(link.sendCommand(pavo::kCmdReadByte, address, pavo::kReplyTimeoutMs) & 0xFF);
}

std::uint16_t CPavoCodec::WriteValue(std::uint8_t byte, bool signExtend) {
    // Example: 0x85 with signExtend becomes 0xFF85 and without it 0x0085; bytes below 0x80 are
    // sent unchanged.
    return signExtend && isSigned(byte) ? static_cast<std::uint16_t>(0xFF00 | byte) : byte;
}

void CPavoCodec::WriteWord(DeviceLink& link, std::uint16_t address, std::uint16_t value) {
    // Each byte takes two commands, and the address must be set before the value is written to it.
    link.sendCommand(pavo::kCmdSetAddress, address, pavo::kReplyTimeoutMs);
    link.sendCommand(pavo::kCmdWriteByte, value, pavo::kReplyTimeoutMs);
}

void CPavoCodec::WriteByte(DeviceLink& link, std::uint16_t address, std::uint8_t value, bool signExtend) {
    WriteWord(link, address, WriteValue(value, signExtend));
}

void CPavoCodec::ReadFromDevice(DeviceLink& link, ui::ProgressBar* progress) {
    // Declared first so the progress goes back to 0 after the read, whether it ends normally or by
    // an exception.
    ProgressReset reset(progress);
    for (const auto& s : pavo::kSettingsOrder) m_data[s.offset] = ReadByte(link, s.address);
    for (std::size_t i = 0; i < pavo::kInputCount; ++i)
        m_data[pavo::kOffInputMap + i] = ReadByte(link, static_cast<std::uint16_t>(pavo::kAddrInputMap + i));

    // A text ends with code 0 or with its 32 addresses, so a memory that
    // lost its 0 cannot keep the read going for ever.
    for (int k = 0; k < GetTextCount(); ++k) {
        std::string text;
        const auto base = static_cast<std::uint16_t>(pavo::kAddrTexts + pavo::kTextSlot * k);
        for (std::size_t j = 0; j < pavo::kTextSlot; ++j) {
            const std::uint8_t code = ReadByte(link, static_cast<std::uint16_t>(base + j));
            if (code == 0) break;
            text += DecodeChar(code);
        }
        // Texts are kept in m_data as decoded PC characters and zero-padded over the whole slot,
        // so no byte of an older text remains.
        if (text.size() > pavo::kMaxTextLength) text.resize(pavo::kMaxTextLength);
        auto* slot = &m_data[pavo::kOffTexts + pavo::kTextSlot * k];
        std::fill(slot, slot + pavo::kTextSlot, 0);
        std::copy(text.begin(), text.end(), slot);
    }

    // Only the floor-name reads move the bar, whose position is the index of the byte about to be
    // read; floor names stay in display codes.
    const int names = static_cast<int>(pavo::kFloorCount * 2);
    if (progress) progress->SetRange(0, names);
    for (int i = 0; i < names; ++i) {
        if (progress) progress->SetPos(i);
        m_data[pavo::kOffFloorNames + i] = ReadByte(link, static_cast<std::uint16_t>(pavo::kAddrFloorNames + i));
    }
}

std::vector<CPavoCodec::MemoryWrite> CPavoCodec::MemoryWrites() const {
    std::vector<MemoryWrite> writes;
    // Sign extension is on by default; among the settings only the flags byte passes false.
    auto add = [&](std::size_t address, std::uint8_t byte, bool signExtend = true) {
        writes.push_back({static_cast<std::uint16_t>(address), WriteValue(byte, signExtend)});
    };
    for (const auto& s : pavo::kSettingsOrder) add(s.address, m_data[s.offset], s.offset != pavo::kOffFlags);
    for (std::size_t i = 0; i < pavo::kInputCount; ++i) add(pavo::kAddrInputMap + i, m_data[pavo::kOffInputMap + i]);
    for (int k = 0; k < GetTextCount(); ++k) {
        const auto* text = &m_data[pavo::kOffTexts + pavo::kTextSlot * k];
        for (std::size_t j = 0; j < pavo::kTextSlot; ++j) {
            // The last address of a slot always ends the text.
            const bool end = text[j] == 0 || j == pavo::kMaxTextLength;
            // Each text is written up to and including its single terminating 0, not over the rest
            // of its slot.
            const std::uint8_t code = end ? 0 : EncodeTextChar(static_cast<char>(text[j]));
            add(pavo::kAddrTexts + pavo::kTextSlot * k + j, code);
            if (code == 0) break;
        }
    }
    for (std::size_t i = 0; i < pavo::kFloorCount * 2; ++i) add(pavo::kAddrFloorNames + i, m_data[pavo::kOffFloorNames + i]);
    return writes;
}

void CPavoCodec::WriteToDevice(DeviceLink& link, ui::ProgressBar* progress) const {
    ProgressReset reset(progress);
    const int names = static_cast<int>(pavo::kFloorCount * 2);
    if (progress) progress->SetRange(0, names);
    for (const MemoryWrite& w : MemoryWrites()) {
        // Addresses below the floor names give a negative index and addresses past them an index
        // of names or more, so only floor-name writes move the bar.
        const int name = w.address - pavo::kAddrFloorNames;
        if (progress && name >= 0 && name < names) progress->SetPos(name);
        WriteWord(link, w.address, w.value);
    }
}
