/*
 * Turns a HexLoadResult into the sentence the firmware page shows. That is the open or read error
 * with the system's text for errno, the not-HEX case, or a count of damaged records, and empty
 * text for a clean load.
 */
#include "firmware/hex_load_result.h"

#include <cstring>

std::string HexLoadResult::Message(std::string_view path) const {
    const std::string file(path);
    switch (status) {
    case Status::CannotOpen:
        return "Could not open the firmware file " + file + ": " + std::strerror(osError);
    case Status::CannotRead:
        return "Could not read the firmware file " + file + ": " + std::strerror(osError);
    case Status::NotHex:
        return "The file " + file + " is not an Intel HEX firmware file.";
    case Status::Loaded:
        break;
    }
    if (damagedRecords > 0)
        return "The firmware file " + file + " has " + std::to_string(damagedRecords) +
               " damaged record(s).";
    return {};
}
