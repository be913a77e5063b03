/*
 * Turns an announcer's identification answers into the page's label texts and decides which
 * answers are accepted. Version and hardware words hold the major number in the high byte and the
 * minor in the low byte. The date word holds a year digit, a month and a day. Memory size comes
 * from a fixed chip table.
 */
#include "announcers/cantor_identity.h"

#include <array>
#include <cstdio>

#include "announcers/cantor_protocol.h"

namespace {

struct Chip {
    std::uint8_t maker;
    std::uint8_t device;
    std::uint32_t kb;
};
constexpr std::array kChips{
    Chip{0xBF, 0x48, 64},   Chip{0xBF, 0x49, 128},  Chip{0xBF, 0x43, 256}, Chip{0xBF, 0x44, 512},
    Chip{0xBF, 0x80, 1024}, Chip{0xBF, 0x8E, 1024}, Chip{0xBF, 0x41, 2048}, Chip{0x54, 0x10, 128},
    Chip{0x54, 0x11, 256},  Chip{0x54, 0x12, 512},  Chip{0x54, 0x13, 1024},
};

template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[64];
    // snprintf cuts any text longer than 63 characters and always ends it with a terminator.
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

bool CantorIdentity::IsSupportedVersion(std::uint16_t version) {
    const int high = version >> 8;
    // Example: 0x013F is 1.63 and passes, 0x013E is 1.62 and fails, and 0x0200 passes on its major
    // byte alone.
    return high >= 2 || (high == 1 && (version & 0xFF) > 0x3E);
}

std::optional<std::string> CantorIdentity::SoftwareTypeLabel(std::uint8_t type) {
    switch (type) {
        case cantor::kTypeCantor:
        case cantor::kTypeCantorNew: return "SW type Cantor";
        case cantor::kTypeDudu: return "SW type DUDU";
        case cantor::kTypeR5005: return "SW type R-5005";
        case cantor::kTypeCantorSt: return "SW type Cantor ST";
        case cantor::kTypeKBus: return std::nullopt;
        case cantor::kTypeRaz2Uzidaz: return "SW type Raz2Uzidaz";
        // Type 0 and every value above 7 land here.
        default: return "SW type unknown";
    }
}

std::uint32_t CantorIdentity::MemoryChipKb(std::uint8_t maker, std::uint8_t device) {
    // This is a linear search in which the first row matching both codes wins; an unknown pair
    // gives 0, so it adds nothing to a sum.
    for (const Chip& c : kChips)
        if (c.maker == maker && c.device == device) return c.kb;
    return 0;
}

std::string CantorIdentity::HardwareLabel(std::uint16_t hardware) {
    return Format("HW version  %d.%d", hardware >> 8, hardware & 0xFF);
}

std::string CantorIdentity::VersionLabel(std::uint16_t version) {
    return Format("SW version %d.%02d", version >> 8, version & 0xFF);
}

std::string CantorIdentity::DateLabel(std::uint16_t date) {
    // Example: 0x630E gives 6, 3 and 14, printed as "SW date  06-03-14".
    return Format("SW date  %02d-%02d-%02d", date >> 12, (date >> 8) & 0x0F, date & 0xFF);
}

std::string CantorIdentity::MemoryLabel(std::uint32_t kb) { return Format("Memory size:  %u kByte", kb); }
