#pragma once
#include <array>
#include <string>

#include "displays/pavo_protocol.h"

// How a floor display's 8 inputs are shared: the floor code first, then the
// blink input, then the inputs that trigger text messages, and at the top
// the arrow and chime signals.
struct InputAllocation {
    int signalMode = 0;  // pavo::kSignals...
    int last = 0;        // m: the last input left for floors and messages
    int floorInputs = 0; // p
    int first = 0;       // n: the first input that triggers a message
    std::string arrowsLabel;
    std::string chimeLabel;
    std::array<std::string, pavo::kInputCount> inputLabels;  // beside text messages 1..8

    static int SignalMode(bool arrows, bool chime);
    // Bits needed for the highest floor number (0 for 0, 4 for 15, 6 for 63).
    static int BitsFor(int topFloor);
    static InputAllocation Compute(int inputType, int topFloor, bool arrows, bool chime, bool blink);

    // More inputs than the display has while both signals are in use.
    bool TooMany() const { return first > 8 && signalMode == pavo::kSignalsArrowsAndChime; }
    // Input i from first to last triggers message i - first; other bytes keep what they hold.
    void ApplyTo(pavo::DisplayData& data) const;
};
