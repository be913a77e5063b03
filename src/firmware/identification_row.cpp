/*
 * Holds the hardware identification table that IdentificationRow::Find searches by file name. Each
 * row pairs a tag with the baud rate of the device's application and the short queries whose
 * answers must match. The query lists are constexpr arrays, so each row's span points at static
 * storage.
 */
#include "firmware/identification_row.h"

#include <array>

namespace {

// kHigh compares only the upper byte of an answer, kLow only the lower byte, and kWhole both.
constexpr std::uint16_t kWhole = 0xFFFF, kHigh = 0xFF00, kLow = 0x00FF;

// Rows with two queries: the board answers 0x26 with 0x0200, 0x27 tells the variant.
constexpr std::array<IdentificationQuery, 2> Variant(std::uint16_t code) {
    // Example: Variant(5), used for ".kb.cna.hex", expects 0x0200 from query 0x26, then an answer
    // to 0x27 whose low byte is 5.
    return {{{0x26, kWhole, 0x0200}, {0x27, kLow, code}}};
}

constexpr auto kSstCnv = Variant(1);
constexpr auto kDuduCnv = Variant(2);
constexpr auto kStCnv = Variant(4);
constexpr auto kKbCna = Variant(5);
constexpr auto kCna = Variant(6);
constexpr std::array<IdentificationQuery, 1> kVdu{{{0x26, kHigh, 0x0A00}}};
constexpr std::array<IdentificationQuery, 1> kVen{{{0x26, kHigh, 0x0B00}}};
constexpr std::array<IdentificationQuery, 1> kKbPv1{{{0x26, kWhole, 0x0203}}};
constexpr std::array<IdentificationQuery, 1> kPlPv1{{{0x26, kWhole, 0x0201}}};
constexpr std::array<IdentificationQuery, 1> kPlPv2{{{0x26, kWhole, 0x0301}}};
constexpr std::array<IdentificationQuery, 1> kR1Vbs{{{0x1B, kHigh, 0x0000}}};
constexpr std::array<IdentificationQuery, 1> kR2Vbs{{{0x1B, kHigh, 0x0900}}};
constexpr std::array<IdentificationQuery, 1> kR1VQ{{{0x1B, kHigh, 0x0D00}}};

// The order matters: ".kb.cna.hex" must be found before ".cna.hex".
constexpr std::array kRows{
    IdentificationRow{".sst.cnv.hex", 115200, kSstCnv},
    IdentificationRow{".dudu.cnv.hex", 115200, kDuduCnv},
    IdentificationRow{".st.cnv.hex", 115200, kStCnv},
    IdentificationRow{".kb.cna.hex", 115200, kKbCna},
    IdentificationRow{".cna.hex", 115200, kCna},
    IdentificationRow{".vdu.hex", 115200, kVdu},
    IdentificationRow{".ven.hex", 9600, kVen},
    IdentificationRow{".kb.pv1.hex", 9600, kKbPv1},
    IdentificationRow{".pl.pv1.hex", 9600, kPlPv1},
    IdentificationRow{".pl.pv2.hex", 115200, kPlPv2},
    IdentificationRow{".r1.vbs.hex", 9600, kR1Vbs},
    IdentificationRow{".r2.vbs.hex", 9600, kR2Vbs},
    IdentificationRow{".r1.val.hex", 0, {}},
    IdentificationRow{".r1.v_q.hex", 9600, kR1VQ},
};

}  // namespace

std::span<const IdentificationRow> IdentificationRow::Table() { return kRows; }

const IdentificationRow* IdentificationRow::Find(std::string_view fileName) {
    // The first match wins. "x.kb.cna.hex" also contains ".cna.hex", but the search stops at
    // ".kb.cna.hex". A found row may have no queries, as ".r1.val.hex" does; HasCheck tells the
    // caller which case it has.
    for (const IdentificationRow& row : kRows)
        if (fileName.find(row.tag) != std::string_view::npos) return &row;
    return nullptr;
}
