/*
 * Converts the floor display settings a page edits to and from a codec's display data, and filters
 * names and texts down to the characters the display's fonts have. StoreTo writes the floor-name
 * codes, top floor, arrival chime, input type, signal mode, input map (through InputAllocation),
 * flags and texts. LoadFrom reads the same places back. A one-character floor name is stored after
 * a space, and LoadFrom drops decoded spaces, so such names survive the round trip. StoreTo also
 * filters and cuts the object's own texts, so the caller's copy changes.
 */
#include "displays/display_settings.h"

#include <algorithm>
#include <cstdio>

#include "displays/input_allocation.h"
#include "displays/pavo_codec.h"

namespace {

// Characters the display's fonts have beyond digits and capitals (Latin-1).
constexpr std::string_view kFloorNameExtras = "\xC5\xC4\xD6\xC6\xD8\xDC\xFC\xBD\xA4-+.!|/<>";
// Unlike the floor-name set, this set keeps spaces. Only the floor-name set keeps '|'.
constexpr std::string_view kTextExtras = "\xC5\xC4\xD6\xC6\xD8\xDC\xFC\xBD -+/.!<>";

// Keeps digits, capital letters and the given extras and drops everything else without converting
// case, so "a1B-x" with '-' among the extras gives "1B-".
std::string keepOnly(std::string_view s, std::string_view extras) {
    std::string out;
    for (char c : s)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || extras.find(c) != std::string_view::npos) out += c;
    return out;
}

}  // namespace

// Floor 0 stays unnamed, and texts 4 onwards stay empty.
DisplaySettings DisplaySettings::Defaults() {
    DisplaySettings s;
    // The names 10 to 15 have two characters, which fill a floor's two code bytes exactly.
    for (int f = 1; f <= 15; ++f) s.floorNames[f] = std::to_string(f);
    s.texts[0] = "AVST\xC4NGD";
    s.texts[1] = "SERVICE";
    s.texts[2] = "\xD6VERLAST";
    return s;
}

int DisplaySettings::GetTopFloor() const {
    int n = 0;
    while (n + 1 < static_cast<int>(pavo::kFloorCount) && !floorNames[n + 1].empty()) ++n;
    return n;
}

int DisplaySettings::GetSignalMode() const { return InputAllocation::SignalMode(arrows, chime); }

std::string DisplaySettings::ArrivalChimeText() const {
    // Zero and negative values both mean the chime sounds in the car.
    if (arrivalChime <= 0) return "IN CAR";
    const int floor = arrivalChime - 1;
    char number[16];
    // %.2d pads to two digits. An arrivalChime of 4 gives floor 3 and the text "03  -  " followed
    // by floorNames[3]. A floor past the array gives an empty name.
    std::snprintf(number, sizeof number, "%.2d", floor);
    const std::string name = floor < static_cast<int>(pavo::kFloorCount) ? floorNames[floor] : std::string();
    return std::string(number) + "  -  " + name;
}

std::string DisplaySettings::FloorNameCharacters(std::string_view name) { return keepOnly(name, kFloorNameExtras); }

std::string DisplaySettings::TextCharacters(std::string_view text) { return keepOnly(text, kTextExtras); }

// Uses the top floor implied by the names, as GetTopFloor counts it.
void DisplaySettings::StoreTo(CPavoCodec& codec) { StoreTo(codec, GetTopFloor()); }

void DisplaySettings::StoreTo(CPavoCodec& codec, int top) {
    auto& d = codec.Data();
    for (std::size_t f = 0; f < pavo::kFloorCount; ++f) {
        const std::string& name = floorNames[f];
        char first = ' ', second = ' ';
        // Names of any other length, empty or three or more characters, are stored as two spaces.
        if (name.size() == 2) {
            first = name[0];
            second = name[1];
        } else if (name.size() == 1) {
            second = name[0];  // single characters stand right-aligned
        }
        d[pavo::kOffFloorNames + 2 * f] = codec.EncodeChar(first);
        d[pavo::kOffFloorNames + 2 * f + 1] = codec.EncodeChar(second);
    }
    // The top floor is stored as a single byte.
    d[pavo::kOffTopFloor] = static_cast<std::uint8_t>(top);
    d[pavo::kOffArrivalChime] = static_cast<std::uint8_t>(arrivalChime);
    // Any type other than 1 or 2 is stored as binary (0), matching how LoadFrom reads it.
    d[pavo::kOffInputType] = static_cast<std::uint8_t>(inputType == 1 || inputType == 2 ? inputType : 0);
    d[pavo::kOffSignalMode] = static_cast<std::uint8_t>(GetSignalMode());
    // Only the input-map bytes inside the allocation's input range are written. The other bytes
    // keep their values.
    InputAllocation::Compute(inputType, top, arrows, chime, blinkInput).ApplyTo(d);

    // The flags byte is rebuilt from zero, so the K-Bus advanced, EN81 chime and large font bits
    // are cleared here. A page that needs one of them must set it after this call, as CPavo1Dlg
    // does for K-Bus.
    std::uint8_t flags = 0;
    // This bit comes from floor 0's name, not from a field of its own.
    if (floorNames[0].empty()) flags |= pavo::kFlagFloor0Empty;
    if (!autoChimeWithArrows) flags |= pavo::kFlagNoAutoChime;
    if (invertedInputs) flags |= pavo::kFlagInvertedInputs;
    if (blinkInput) flags |= pavo::kFlagBlinkInput;
    if (tetrisMode) flags |= pavo::kFlagTetrisMode;
    d[pavo::kOffFlags] = flags;

    for (std::size_t k = 0; k < pavo::kMaxTextCount; ++k) {
        std::string& text = texts[k];
        // The member itself is filtered and cut, so afterwards it holds exactly what was stored.
        text = TextCharacters(text);
        if (text.size() > pavo::kMaxTextLength) text.resize(pavo::kMaxTextLength);
        auto* slot = &d[pavo::kOffTexts + pavo::kTextSlot * k];
        // Zeroing the whole slot first means a shorter text leaves none of an older, longer text
        // behind.
        std::fill(slot, slot + pavo::kTextSlot, 0);
        std::copy(text.begin(), text.end(), slot);
    }
}

DisplaySettings DisplaySettings::LoadFrom(const CPavoCodec& codec) {
    const auto& d = codec.Data();
    DisplaySettings s;
    for (std::size_t f = 0; f < pavo::kFloorCount; ++f) {
        for (std::size_t i = 0; i < 2; ++i) {
            const std::uint8_t code = d[pavo::kOffFloorNames + 2 * f + i];
            // A code of 0xFF adds nothing to the name.
            if (code == 0xFF) continue;
            const char c = codec.DecodeChar(code);
            // Decoded spaces are dropped, so the stored " 5" reads back as "5" and a name of two
            // spaces reads back as empty.
            if (c != ' ') s.floorNames[f] += c;
        }
    }
    // The raw byte is kept as is, 0 meaning in the car.
    s.arrivalChime = d[pavo::kOffArrivalChime];
    const int type = d[pavo::kOffInputType];
    s.inputType = type == 1 || type == 2 ? type : 0;
    const int mode = d[pavo::kOffSignalMode];
    // A mode value outside the four known ones leaves both arrows and chime off.
    s.arrows = mode == pavo::kSignalsArrowsAndChime || mode == pavo::kSignalsArrowsOnly;
    s.chime = mode == pavo::kSignalsArrowsAndChime || mode == pavo::kSignalsChimeOnly;
    const std::uint8_t flags = d[pavo::kOffFlags];
    // The stored bit means "no automatic chime", so its value is inverted here.
    s.autoChimeWithArrows = !(flags & pavo::kFlagNoAutoChime);
    s.invertedInputs = flags & pavo::kFlagInvertedInputs;
    s.blinkInput = flags & pavo::kFlagBlinkInput;
    s.tetrisMode = flags & pavo::kFlagTetrisMode;
    for (std::size_t k = 0; k < pavo::kMaxTextCount; ++k) {
        const auto* slot = &d[pavo::kOffTexts + pavo::kTextSlot * k];
        // Reading stops at the first zero or after kMaxTextLength characters, so a text of full
        // length needs no terminator.
        const auto* end = std::find(slot, slot + pavo::kMaxTextLength, 0);
        s.texts[k].assign(slot, end);
    }
    return s;
}
