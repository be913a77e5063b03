/*
 * Converts between floor counts and the number of input lines a floor code needs, and names each
 * input line.
 */
#include "announcers/cantor_input_code.h"

#include <bit>

std::uint8_t CantorInputCode::InputCount(Type type, int floors) {
    if (floors <= 0) return 0;
    // Example: 15 floors need bit_width(15) = 4 binary or Gray lines, but 15 decimal lines, which
    // are capped at 8.
    const int n = type == kDecimal ? floors : static_cast<int>(std::bit_width(static_cast<unsigned>(floors)));
    return static_cast<std::uint8_t>(n < kMaxInputs ? n : kMaxInputs);
}

int CantorInputCode::FloorsFor(Type type, std::uint8_t inputs) {
    if (type == kDecimal) return inputs;
    const int n = inputs < kMaxInputs ? inputs : kMaxInputs;
    // Example: 4 lines give 15 floors, so 10 floors read back from a device show as 15.
    return (1 << n) - 1;
}

std::string CantorInputCode::InputLabel(int input, int inputs, const std::string& typeText) {
    if (input <= inputs) return "input " + std::to_string(input) + " = " + typeText + " " + std::to_string(input);
    return "input " + std::to_string(input) + " - Fixed message " + std::to_string(input - inputs);
}
