#pragma once
#include <array>
#include <string>
#include <string_view>

#include "displays/pavo_protocol.h"

class CPavoCodec;

// The settings both floor display models share, as the page edits them,
// and their place in the display data. Texts are Latin-1.
struct DisplaySettings {
    std::array<std::string, pavo::kFloorCount> floorNames;
    int arrivalChime = 0;  // 0 in the car, k: floor k - 1
    int inputType = 0;     // 0 binary, 1 Gray code, 2 one input per floor
    bool arrows = true;
    bool chime = true;
    bool autoChimeWithArrows = true;
    bool invertedInputs = false;
    bool blinkInput = false;
    bool tetrisMode = false;
    std::array<std::string, pavo::kMaxTextCount> texts;

    // Floors 1 to 15 named with their numbers, the three service texts.
    static DisplaySettings Defaults();

    // The largest n such that floors 1 to n all have names.
    int GetTopFloor() const;
    int GetSignalMode() const;
    // "IN CAR", or the floor the chime sounds at: "03  -  2".
    std::string ArrivalChimeText() const;

    // What the display can show of a floor name and of a text message.
    static std::string FloorNameCharacters(std::string_view name);
    static std::string TextCharacters(std::string_view text);

    // Fills the codec's display data; the texts are left filtered and cut to
    // what was stored. Bytes the settings do not own keep what they hold.
    void StoreTo(CPavoCodec& codec);
    // The same with the page's own top floor (a model may count its floors itself).
    void StoreTo(CPavoCodec& codec, int topFloor);
    // The settings in the codec's display data (input type and signal mode
    // outside their ranges read as binary and no signals).
    static DisplaySettings LoadFrom(const CPavoCodec& codec);
};
