#pragma once
#include <cstdint>
#include <string>

// The floor code of the parallel announcer: up to 8 input lines carry the
// floor number (binary, decimal or Gray); the lines the code does not need
// trigger fixed messages.
class CantorInputCode {
public:
    enum Type : std::uint8_t { kBinary = 0, kDecimal = 1, kGray = 2 };
    static constexpr int kMaxInputs = 8;

    // Lines the code of `floors` floors needs: the bits of the number for
    // binary and Gray, one line per floor for decimal; at most 8, 0 for none.
    static std::uint8_t InputCount(Type type, int floors);
    // The number of floors shown for `inputs` lines read from a device: all
    // that many lines can code (2^n - 1) or, decimal, n.
    static int FloorsFor(Type type, std::uint8_t inputs);
    // The text beside input `input` (1..8) of `inputs` code lines:
    // "input 2 = Gray 2", "input 5 - Fixed message 1".
    static std::string InputLabel(int input, int inputs, const std::string& typeText);
};
