#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "phones/basso_protocol.h"

// The service alarm test's message to a Vokara Basso: the error code, where
// the car is and what it does, and the kind of call.
struct AlarmMessage {
    static constexpr int kFloors = 16;
    static constexpr int kMaxPosition = 25500;

    std::string code = "A1";  // first character: letter "A".."Z", second: number "1".."9"
    int floorIndex = 0;       // 0..15 (floors 1 to 16)
    int position = 250;       // 0..25500
    bool floorZone = false;
    bool below = false;       // relative to the floor: above or below
    bool moving = false;      // status: stopped or moving
    bool user = false;        // call type: supervision or user

    // [type, 4, letter, number, flags, position, check]: flags bit 0 below,
    // bits 1-2 the position's range, bit 3 moving, bits 4-7 the floor. The
    // position goes in units of the range: 0..255 (range 0 in the floor zone,
    // else 1), 256..2555 in tens (range 2; 2551..2555 as 255), above that in
    // hundreds (range 3). A position outside 0..25500 is taken as the nearest end.
    std::array<std::uint8_t, basso::kAlarmMessageSize> Bytes() const;

    // The log line for a status code of the telephone (or kStatusTimeOut),
    // with its line break; empty for kStatusNone.
    static std::string LogLine(std::uint8_t status);
};
