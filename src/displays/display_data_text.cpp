/*
 * Decodes a settings file's display data into labelled lines for showing and comparing. The bytes
 * are copied into a codec C instance and decoded with DisplaySettings::LoadFrom, which turns
 * character codes into floor names and texts. The top floor, input type, flags and input map are
 * printed from the raw bytes, so values that LoadFrom drops or normalises still appear. Floors
 * without a name are left out, and every text slot is listed, empty ones included.
 */
#include "displays/display_data_text.h"

#include <cstdio>

#include "displays/display_settings.h"
#include "displays/pavo_codec.h"

namespace pavo {
namespace {

// Only the low byte is printed, so 0x1FF gives "0xFF".
std::string hexByte(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

}  // namespace

std::vector<framework::DescribedSetting> DescribeDisplayData(const DisplayData& data) {
    // LoadFrom reads through a codec, so the raw data is placed in one first. Codec C decides how
    // the character codes decode.
    CPavoCodec codec(CPavoCodec::Variant::C);
    codec.Data() = data;
    const DisplaySettings s = DisplaySettings::LoadFrom(codec);
    std::vector<framework::DescribedSetting> lines;
    char label[32];
    for (std::size_t f = 0; f < kFloorCount; ++f) {
        if (s.floorNames[f].empty()) continue;
        std::snprintf(label, sizeof label, "floor %02zu", f);
        lines.push_back({label, s.floorNames[f], true});
    }
    // This is the stored byte, not GetTopFloor, so a top floor that disagrees with the floor names
    // still shows as stored.
    lines.push_back({"top floor", std::to_string(data[kOffTopFloor])});
    static const char* const kTypes[] = {"Binary", "Gray code", "One floor / pin"};
    // LoadFrom reads any value other than 1 or 2 as binary, which keeps the kTypes index in range.
    // The raw byte is appended when it lies above 2, so a stored 5 shows as "Binary (stored 5)".
    lines.push_back({"input type", std::string(kTypes[s.inputType]) +
                                       (data[kOffInputType] > 2 ? " (stored " + std::to_string(data[kOffInputType]) + ")" : "")});
    static const char* const kModes[] = {"arrows and chime", "arrows only", "chime only", "neither arrows nor chime"};
    lines.push_back({"signal mode", kModes[s.GetSignalMode()]});

    // All eight flag bits are named here, including the K-Bus, EN81 chime and large font bits that
    // DisplaySettings does not keep.
    const std::uint8_t flags = data[kOffFlags];
    static const struct {
        std::uint8_t bit;
        const char* name;
    } kFlags[] = {{kFlagFloor0Empty, "floor 0 empty"},
                  {kFlagKBusAdvanced, "K-Bus advanced mode"},
                  {kFlagNoAutoChime, "no automatic chime with arrows"},
                  {kFlagInvertedInputs, "inverted inputs"},
                  {kFlagBlinkInput, "blink input"},
                  {kFlagTetrisMode, "Tetris mode"},
                  {kFlagEn81Chime, "EN81-70 chime"},
                  {kFlagLargeFont, "large scrolling font"}};
    std::string names;
    for (const auto& f : kFlags)
        if (flags & f.bit) names.append(names.empty() ? "" : ", ").append(f.name);
    // The flags show as the hex byte followed by the names of the set bits in table order, for
    // example "0x.. (inverted inputs, blink input)". A byte with no known bits set shows the hex
    // alone.
    lines.push_back({"flags", hexByte(flags) + (names.empty() ? "" : " (" + names + ")")});
    lines.push_back({"arrival chime", s.ArrivalChimeText()});

    std::string inputs;
    // append(str, 2) appends from position 2, so the "0x" is dropped and the map reads as
    // two-digit pairs separated by spaces, for example "00 01 0A".
    for (std::size_t i = 0; i < kInputCount; ++i) inputs.append(i ? " " : "").append(hexByte(data[kOffInputMap + i]), 2);
    lines.push_back({"input map", inputs});
    // Every text slot gets a line, empty slots too, labelled 1 upwards.
    for (std::size_t k = 0; k < kMaxTextCount; ++k) {
        std::snprintf(label, sizeof label, "text %zu", k + 1);
        lines.push_back({label, s.texts[k], true});
    }
    return lines;
}

}  // namespace pavo
