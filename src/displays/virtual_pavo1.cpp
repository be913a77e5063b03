/*
 * Builds the Pavo1 twin. Its identification packs pavo1::kModel above the variant byte, and its
 * memory holds factorySettings encoded for the current firmware, followed by the two bus bytes.
 */
#include "displays/virtual_pavo1.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "displays/display_settings.h"
#include "displays/pavo1_protocol.h"
#include "displays/pavo_codec.h"

namespace sim {

VirtualPavo1::VirtualPavo1(std::uint8_t variant, std::uint16_t firmware)
    : VirtualDisplay(static_cast<std::uint16_t>(pavo1::kModel << 8 | variant), firmware, pavo1::kBaud) {
    loadFactoryMemory();
}

// A parking level, twelve floors, and texts that use digits and punctuation,
// so every generation's codes show in a read.
DisplaySettings VirtualPavo1::factorySettings() {
    DisplaySettings s;
    s.floorNames[0].assign(1, 'P');  // not = "P": g++ 12 -O3 warns of an impossible overlap
    for (int f = 1; f <= 12; ++f) s.floorNames[f] = std::to_string(f);
    s.texts[0] = "OUT OF ORDER";
    s.texts[1] = "FIRE - CALL 112!";
    s.texts[2] = "MAX. 8 PERSONS";
    return s;
}

bool VirtualPavo1::setOption(std::string_view name, std::string_view value) {
    if (name == "variant") {
        unsigned variant = 256;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), variant);
        // from_chars must consume the whole text, so an empty, signed or partly numeric value
        // throws, and so does anything above 255. For example, "3x" stops early and "300" is too
        // large.
        if (value.empty() || error != std::errc() || end != value.data() + value.size() || variant > 255)
            throw std::invalid_argument("--variant takes a number from 0 to 255 (0, 1 and 3 are Pavo1 variants), not \"" +
                                        std::string(value) + "\"");
        // Only the identification changes. The memory layout depends on the firmware, not the
        // variant, so no reload follows.
        setIdentification(static_cast<std::uint16_t>(pavo1::kModel << 8 | variant));
        return true;
    }
    // A name the base rejects returns false and leaves the memory alone. A new firmware lays the
    // memory out again in that firmware's codes.
    if (!VirtualDisplay::setOption(name, value)) return false;
    loadFactoryMemory();
    return true;
}

void VirtualPavo1::loadFactoryMemory() {
    CPavoCodec codec(CPavoCodec::ForFirmware(firmware()).value_or(CPavoCodec::Variant::C));
    DisplaySettings s = factorySettings();
    s.StoreTo(codec);
    storeDisplayData(codec);
    // The bus bytes are written after the codec's writes, so they end up holding kBusHigh and
    // kBusLow.
    setByte(pavo1::kAddrBusHigh, kBusHigh);
    setByte(pavo1::kAddrBusLow, kBusLow);
}

}  // namespace sim
