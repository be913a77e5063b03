/*
 * Labels each of the Pavo2's 8 inputs from the floor code, blink, fixed messages and signal mode.
 * Every slot starts as "dbg", and set ignores input numbers outside 1..8. Where ranges overlap,
 * the later set wins, so the blink and signal labels overwrite floor or fixed-message labels on
 * the same input.
 */
#include "displays/pavo2_input_map.h"

#include <algorithm>

#include "displays/input_allocation.h"

int Pavo2InputMap::FloorInputs(int inputType, int floors) {
    // Decimal uses one input per floor, clamped to 0..8; the other codes use BitsFor, with
    // negative counts taken as 0.
    if (inputType == kDecimal) return std::clamp(floors, 0, static_cast<int>(pavo::kInputCount));
    return InputAllocation::BitsFor(std::max(floors, 0));
}

std::array<std::string, pavo::kInputCount> Pavo2InputMap::Labels(const Inputs& in) {
    std::array<std::string, pavo::kInputCount> labels;
    labels.fill("dbg");
    const int count = static_cast<int>(pavo::kInputCount);
    auto set = [&](int input, const std::string& text) {
        if (input >= 1 && input <= count) labels[input - 1] = text;
    };
    auto input = [](int i) { return "input " + std::to_string(i); };
    const int n = FloorInputs(in.inputType, in.floors);
    const int mode = InputAllocation::SignalMode(in.arrows, in.chime);
    // Fixed messages run from just after the floor inputs (and the blink input, if used) up to 5 +
    // mode. For Decimal, the start is capped at last + 1, which leaves the range empty.
    const int last = 5 + mode;
    int first = n + (in.blink ? 2 : 1);
    if (in.inputType == kDecimal) first = std::min(last + 1, n + 1);
    for (int i = 1; i <= n; ++i) set(i, input(i) + " = " + in.typeText + " " + std::to_string(i));
    for (int i = first; i <= last; ++i) set(i, input(i) + " - Fixed message " + std::to_string(i - first + 1));
    if (in.blink) set(n + 1, input(n + 1) + " = Blink");
    const std::string chime = in.trigger ? "input 8 = Trigger" : "input 8 = Chime";
    switch (mode) {
        case pavo::kSignalsArrowsAndChime:
            set(6, "input 6 = Arrow UP");
            set(7, "input 7 = Arrow DN");
            set(8, chime);
            break;
        case pavo::kSignalsArrowsOnly:
            set(7, "input 7 = Arrow UP");
            set(8, "input 8 = Arrow DN");
            break;
        case pavo::kSignalsChimeOnly:
            set(8, chime);
            break;
        default:
            break;
    }
    return labels;
}
