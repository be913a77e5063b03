#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "announcers/config_block.h"
#include "framework/described_setting.h"

// What the bus announcer keeps besides its controls: a two-character label
// per floor and the bus address and bit of each RS (fixed) message. They
// travel in the configuration block and, as the "CantorBus_Data" object, in
// settings files; both use the block's layout.
struct CantorBusData {
    static constexpr int kFloors = 32;
    static constexpr int kRsMessages = 8;

    struct RsMessage {
        std::uint8_t address = 0;
        std::uint8_t bit = 0;
        bool operator==(const RsMessage&) const = default;
    };

    std::array<std::string, kFloors> labels;
    std::array<RsMessage, kRsMessages> rs{};

    // Writes byte 0 (present), the labels and the RS messages.
    void StoreTo(ConfigBlock& block) const;
    // From the bytes of a block or object (shorter ones: what is there).
    static CantorBusData LoadFrom(const std::uint8_t* bytes, std::size_t length);

    // Every floor's label and every RS message as the page's lists show
    // them ("floor 1 label" "P", "RS message 1" "10:1"), for `show` and `diff`.
    std::vector<framework::DescribedSetting> Describe() const;
    // "address:bit", as the RS column shows it.
    static std::string RsText(const RsMessage& message);

    // "" -> 0, 0; "5" -> 0x20, '5'; longer: the first two characters.
    static std::array<std::uint8_t, 2> EncodeLabel(const std::string& label);
    // A first byte 0 is an empty label; otherwise both bytes as characters.
    static std::string DecodeLabel(std::uint8_t first, std::uint8_t second);

    bool operator==(const CantorBusData&) const = default;
};
