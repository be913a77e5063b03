/*
 * Works out how a floor display's inputs are shared for a given input type, top floor, signal
 * choice and blink setting, and writes the resulting input map into display data. Compute fills in
 * the signal mode, the input range for message triggers and the labels the page shows. ApplyTo
 * then writes that range into the map.
 */
#include "displays/input_allocation.h"

#include <algorithm>
#include <cstdio>

int InputAllocation::SignalMode(bool arrows, bool chime) {
    if (arrows) return chime ? pavo::kSignalsArrowsAndChime : pavo::kSignalsArrowsOnly;
    return chime ? pavo::kSignalsChimeOnly : pavo::kSignalsNone;
}

int InputAllocation::BitsFor(int topFloor) {
    int bits = 0;
    // Counts the significant bits, so 5 (101) gives 3. A negative top floor counts as 0.
    for (int v = std::max(topFloor, 0); v > 0; v >>= 1) ++bits;
    return bits;
}

InputAllocation InputAllocation::Compute(int inputType, int topFloor, bool arrows, bool chime, bool blink) {
    InputAllocation a;
    a.signalMode = SignalMode(arrows, chime);
    a.last = 5 + a.signalMode;
    switch (inputType) {
        case 0:
        case 1:
            a.floorInputs = BitsFor(topFloor);
            // For a binary or Gray code with top floor 9 and blink on: 4 floor bits, so messages
            // start at input 6.
            a.first = a.floorInputs + 1 + (blink ? 1 : 0);
            break;
        case 2:
            // One input per floor uses at most 8 floor inputs, and first never exceeds last + 1.
            a.floorInputs = topFloor < 9 ? topFloor : 8;
            a.first = std::min(a.last + 1, a.floorInputs + 1);
            break;
        default:
            // Unknown types start at 9, so normally every label reads "-".
            a.first = 9;
            break;
    }
    a.arrowsLabel = !arrows ? "-" : chime ? "Inp6-7" : "Inp7-8";
    a.chimeLabel = chime ? "Inp8" : "-";
    for (int k = 0; k < static_cast<int>(pavo::kInputCount); ++k) {
        const int input = a.first + k;
        char label[16] = "-";
        // Inputs past last keep the label "-".
        if (input <= a.last) std::snprintf(label, sizeof label, "Inp%d", input);
        a.inputLabels[k] = label;
    }
    return a;
}

void InputAllocation::ApplyTo(pavo::DisplayData& data) const {
    // The range is clamped to inputs 1 to 8. For example, first 6 and last 7 write message 0 at
    // map byte 5 and message 1 at byte 6.
    for (int input = std::max(first, 1); input <= std::min(last, 8); ++input)
        data[pavo::kOffInputMap + input - 1] = static_cast<std::uint8_t>(input - first);
}
