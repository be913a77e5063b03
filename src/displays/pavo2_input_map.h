#pragma once
#include <array>
#include <string>

#include "displays/pavo_protocol.h"

// What each of the Pavo2's 8 inputs carries, as the page labels them: the
// floor code first ("input 2 = Gray 2"), the blink input, the fixed
// messages ("input 5 - Fixed message 1"), at the top the arrows and the
// chime (or the trigger of the floor sounds).
class Pavo2InputMap {
public:
    enum InputType { kBinary = 0, kGray = 1, kDecimal = 2 };

    struct Inputs {
        int inputType = kBinary;
        std::string typeText;  // the input type box's text: "Binary"
        int floors = 0;
        bool arrows = true;
        bool chime = true;
        bool blink = false;
        // The arrival chime is in the car and a floor has a sound: input 8
        // triggers the floor sounds instead of the chime.
        bool trigger = false;
    };

    // Inputs that carry the floor code: one per floor (at most 8) or the
    // bits of the number of floors.
    static int FloorInputs(int inputType, int floors);
    static std::array<std::string, pavo::kInputCount> Labels(const Inputs& in);
};
