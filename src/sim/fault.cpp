/*
 * Parses and prints the fault text that selects what is done to a product's answers. parse splits
 * the text at the first '@' into kind part and range, splits the kind part at the first ':' into
 * name and number, looks the name up in kKinds, checks the number against that kind's amount class
 * and bound, and sets first and last from the range. toString walks the same table back to text,
 * and grammar states the rules for users. Each error goes through fail, which throws
 * std::invalid_argument quoting the whole fault text.
 */
#include "sim/fault.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace sim {
namespace {

// Ties a kind's text name to its enum value and says whether it takes a byte count, a time in ms
// or no number; parsing and printing both follow this.
struct KindInfo {
    std::string_view name;
    FaultKind kind;
    enum { None, Bytes, Millis } amount;
};

// The one table read by parse, kindList and toString; a FaultKind without a row here can be
// neither parsed nor named.
constexpr std::array<KindInfo, 8> kKinds{{
    {"silent", FaultKind::Silent, KindInfo::None},
    {"wrong-code", FaultKind::WrongCode, KindInfo::None},
    {"bad-checksum", FaultKind::BadChecksum, KindInfo::None},
    {"extra", FaultKind::Extra, KindInfo::Bytes},
    {"trickle", FaultKind::Trickle, KindInfo::Millis},
    {"junk", FaultKind::Junk, KindInfo::Bytes},
    {"hangup", FaultKind::HangUp, KindInfo::None},
    {"delay", FaultKind::Delay, KindInfo::Millis},
}};

// Upper bounds on a kind's number: 4096 bytes for extra and junk, 600000 ms (ten minutes) for
// trickle and delay; grammar repeats these in its text.
constexpr std::uint32_t kMaxBytes = 4096;
constexpr std::uint32_t kMaxMillis = 600000;

[[noreturn]] void fail(std::string_view faultText, std::string_view why) {
    throw std::invalid_argument("bad fault \"" + std::string(faultText) + "\": " + std::string(why));
}

// Builds the list shown in the unknown-kind message in table order, for example "silent,
// wrong-code, bad-checksum, extra:BYTES, ...".
std::string kindList() {
    std::string s;
    for (const auto& k : kKinds) {
        if (!s.empty()) s += ", ";
        s += k.name;
        if (k.amount == KindInfo::Bytes) s += ":BYTES";
        if (k.amount == KindInfo::Millis) s += ":MS";
    }
    return s;
}

// Decimal or 0x-prefixed hexadecimal, the whole text.
bool parseNumber(std::string_view text, std::uint64_t& out) {
    int base = 10;
    // Only a prefix followed by at least one more character counts as hex: "0x" alone stays base
    // 10 and fails at the 'x', while "0x1A" gives 26.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) return false;
    // from_chars skips no spaces and takes no sign for an unsigned value, and the end check
    // rejects trailing text, so "-1", " 3" and "0x0x1" all fail, as does a value above 2^64-1.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

Fault Fault::parse(std::string_view faultText) {
    Fault f;
    std::string_view rest = faultText;
    std::string_view range;
    // Only the first '@' splits: in "silent@2@3" the range is "2@3", which then fails as a frame
    // number.
    if (auto at = rest.find('@'); at != std::string_view::npos) {
        range = rest.substr(at + 1);
        rest = rest.substr(0, at);
        if (range.empty()) fail(faultText, "\"@\" needs a frame number, as in @3 or @2-5");
    }
    std::string_view name = rest;
    std::string_view number;
    bool hasNumber = false;
    // The colon is looked for only before the '@', so "trickle:20@2" gives name trickle, number 20
    // and range 2.
    if (auto colon = rest.find(':'); colon != std::string_view::npos) {
        name = rest.substr(0, colon);
        number = rest.substr(colon + 1);
        hasNumber = true;
    }

    const KindInfo* info = nullptr;
    // Names must match a row exactly, case included.
    for (const auto& k : kKinds)
        if (k.name == name) info = &k;
    if (!info) fail(faultText, "unknown fault \"" + std::string(name) + "\" (one of " + kindList() + ")");
    f.kind = info->kind;

    // The colon alone sets hasNumber, so "silent:" is refused even though its number is empty.
    if (info->amount == KindInfo::None) {
        if (hasNumber) fail(faultText, std::string(info->name) + " takes no value");
    } else {
        const bool bytes = info->amount == KindInfo::Bytes;
        const std::string example = std::string(info->name) + (bytes ? ":3" : ":50");
        if (!hasNumber) fail(faultText, std::string(info->name) + " needs " + (bytes ? "a byte count" : "a time in ms") +
                                       ", as in " + example);
        std::uint64_t v = 0;
        // An empty number, as in "extra:", reaches parseNumber and is reported as not a number.
        if (!parseNumber(number, v)) fail(faultText, "\"" + std::string(number) + "\" is not a number");
        const std::uint32_t max = bytes ? kMaxBytes : kMaxMillis;
        // Zero is refused along with values above the bound, so "extra:0" and "delay:600001" both
        // fail; a value that passes fits the 32-bit amount.
        if (v < 1 || v > max)
            fail(faultText, std::string(info->name) + " must be 1 to " + std::to_string(max) + (bytes ? " bytes" : " ms"));
        f.amount = static_cast<std::uint32_t>(v);
    }

    if (!range.empty()) {
        std::string_view a = range, b;
        bool dash = false;
        // Range forms: "3" gives first = last = 3, "3-5" gives 3 to 5, "3-" gives 3 to kNoEnd;
        // only the first '-' splits, so "3-5-7" fails on "5-7".
        if (auto d = range.find('-'); d != std::string_view::npos) {
            a = range.substr(0, d);
            b = range.substr(d + 1);
            dash = true;
        }
        std::uint64_t n = 0;
        if (!parseNumber(a, n)) fail(faultText, "\"" + std::string(range) + "\" is not a frame number or range (N, N-M or N-)");
        if (n < 1) fail(faultText, "frames are counted from 1");
        f.first = n;
        f.last = n;
        if (dash) {
            f.last = kNoEnd;
            if (!b.empty()) {
                std::uint64_t m = 0;
                if (!parseNumber(b, m))
                    fail(faultText, "\"" + std::string(range) + "\" is not a frame number or range (N, N-M or N-)");
                // An empty end after the dash leaves last at kNoEnd; an end equal to the start is
                // allowed and means a single frame.
                if (m < n) fail(faultText, "the range ends before it starts");
                f.last = m;
            }
        }
    }
    return f;
}

// Example: {Trickle, 20, first 2, last 2} prints "trickle:20@2", and {Silent, 0, 1, kNoEnd} prints
// "silent".
std::string Fault::toString() const {
    std::string s;
    for (const auto& k : kKinds)
        if (k.kind == kind) {
            s = std::string(k.name);
            // Appended piece by piece: g++ 12 sees a false overlap (-Wrestrict) in ":" + std::string&&.
            if (k.amount != KindInfo::None) s.append(":").append(std::to_string(amount));
        }
    // A fault on every frame prints without '@', which parse reads back as first 1, last kNoEnd.
    if (first == 1 && last == kNoEnd) return s;
    s.append("@").append(std::to_string(first));
    // An open range prints as "@3-", a single frame as "@3" with no dash.
    if (last == kNoEnd)
        s += "-";
    else if (last != first)
        s.append("-").append(std::to_string(last));
    return s;
}

// This text states the kinds and the bounds of kMaxBytes and kMaxMillis as numbers of its own, so
// it must be kept in step with them.
std::string_view Fault::grammar() {
    return "FAULT is KIND[:NUMBER][@RANGE]:\n"
           "  silent          no answer (the product still acts on the frame)\n"
           "  wrong-code      the answer's first frame carries another code\n"
           "  bad-checksum    the answer's first frame carries a wrong check byte\n"
           "  hangup          the product closes its end instead of answering\n"
           "  extra:BYTES     BYTES stray bytes after the answer (1..4096)\n"
           "  junk:BYTES      BYTES stray bytes before the answer (1..4096)\n"
           "  trickle:MS      the answer one byte at a time, MS ms apart (1..600000)\n"
           "  delay:MS        the answer held back MS ms (1..600000)\n"
           "RANGE counts the frames the product heard, from 1: N (only the Nth), N-M (N to M),\n"
           "N- (N and every later one); without it the fault hits every frame.\n"
           "Examples: silent, extra:3, trickle:20@2, bad-checksum@3-5, hangup@4.\n";
}

}  // namespace sim
