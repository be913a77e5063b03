/*
 * Converts the bus announcer's floor labels and RS messages to and from the configuration block's
 * byte layout, and lists them as described settings. StoreTo writes into an existing block and
 * touches only the present byte, the label range and the RS range, so bytes that other code fills,
 * such as the dialog's triggers, are kept. LoadFrom reads the same offsets from any byte range.
 * Each label takes two bytes, and each RS message takes an address byte followed by a bit byte.
 */
#include "announcers/cantor_bus_data.h"

#include <cstdio>

void CantorBusData::StoreTo(ConfigBlock& block) const {
    block.bytes[cantor::kOffPresent] = cantor::kConfigPresent;
    for (int f = 0; f < kFloors; ++f) {
        const auto code = EncodeLabel(labels[f]);
        block.bytes[cantor::kOffFloorLabels + 2 * f] = code[0];
        block.bytes[cantor::kOffFloorLabels + 2 * f + 1] = code[1];
    }
    for (int m = 0; m < kRsMessages; ++m) {
        block.bytes[cantor::kOffRsMessages + 2 * m] = rs[m].address;
        block.bytes[cantor::kOffRsMessages + 2 * m + 1] = rs[m].bit;
    }
}

// A field is read only when both of its bytes lie within `length`; otherwise it keeps its default
// (an empty label, or RS 0:0). The present byte is not checked.
CantorBusData CantorBusData::LoadFrom(const std::uint8_t* bytes, std::size_t length) {
    CantorBusData data;
    for (int f = 0; f < kFloors; ++f) {
        const std::size_t at = cantor::kOffFloorLabels + 2 * f;
        if (at + 1 < length) data.labels[f] = DecodeLabel(bytes[at], bytes[at + 1]);
    }
    for (int m = 0; m < kRsMessages; ++m) {
        const std::size_t at = cantor::kOffRsMessages + 2 * m;
        if (at + 1 < length) data.rs[m] = {bytes[at], bytes[at + 1]};
    }
    return data;
}

std::array<std::uint8_t, 2> CantorBusData::EncodeLabel(const std::string& label) {
    if (label.empty()) return {0, 0};
    // A single character is padded with a leading space (0x20), and characters past the second are
    // dropped: "12A" gives '1', '2'.
    if (label.size() == 1) return {0x20, static_cast<std::uint8_t>(label[0])};
    return {static_cast<std::uint8_t>(label[0]), static_cast<std::uint8_t>(label[1])};
}

std::string CantorBusData::DecodeLabel(std::uint8_t first, std::uint8_t second) {
    if (first == 0) return {};
    // Both bytes are kept as they are, so 0x20, '5' decodes to " 5" with its space.
    std::string label{static_cast<char>(first), static_cast<char>(second)};
    // A device's label of one character may end in a zero byte.
    if (second == 0) label.pop_back();
    return label;
}

std::vector<framework::DescribedSetting> CantorBusData::Describe() const {
    std::vector<framework::DescribedSetting> lines;
    // Floors and RS messages are numbered from 1 in the descriptions.
    for (int f = 0; f < kFloors; ++f) lines.push_back({"floor " + std::to_string(f + 1) + " label", labels[f], true});
    for (int m = 0; m < kRsMessages; ++m) lines.push_back({"RS message " + std::to_string(m + 1), RsText(rs[m])});
    return lines;
}

std::string CantorBusData::RsText(const RsMessage& message) {
    // "255:255" plus the terminator needs 8 bytes, which fits in 16.
    char text[16];
    std::snprintf(text, sizeof text, "%d:%d", message.address, message.bit);
    return text;
}
