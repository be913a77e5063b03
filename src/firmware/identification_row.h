#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// One query of the hardware check: short command `code`, value 0; the right
// hardware answers a value v with (v & mask) == expected.
struct IdentificationQuery {
    std::uint8_t code;
    std::uint16_t mask;
    std::uint16_t expected;

    bool IsRightAnswer(std::uint16_t value) const { return (value & mask) == expected; }
};

// One row of the firmware page's hardware identification table: a tag in the
// firmware file's name says which hardware the file is for, at which rate its
// application talks and how it answers. Only the name decides; the file's
// contents carry no such mark.
struct IdentificationRow {
    std::string_view tag;
    std::uint32_t baud;  // 0: the row has no check
    // In order; each query is sent only when the one before got the right answer.
    std::span<const IdentificationQuery> queries;

    bool HasCheck() const { return !queries.empty(); }

    static std::span<const IdentificationRow> Table();
    // The first row, in table order, whose tag stands anywhere in the name
    // (case-sensitive), or null.
    static const IdentificationRow* Find(std::string_view fileName);
};
