/*
 * Checks CPavoCodec, which turns characters into a Pavo display's codes and back for six
 * generations, A to F. ForFirmware picks a generation from a 16-bit firmware version, or none. A
 * codec built for a generation then gives its text count, its codes for floor names (EncodeChar)
 * and for texts (EncodeTextChar), and DecodeChar to map codes back. The last test stores
 * DisplaySettings into each codec and loads them again, so StoreTo and LoadFrom must round-trip
 * through the codec.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "displays/display_settings.h"
#include "displays/pavo_codec.h"

namespace {

using V = CPavoCodec::Variant;

// Pairs a firmware version word with the generation expected for it; nullopt means no codec serves
// that version.
struct FirmwareCase {
    std::uint16_t version;
    std::optional<V> codec;
};

TEST(PavoCodec, IsChosenByFirmwareVersion) {
    // The pairs pin the ends of each band: up to 0x0028 and 0x0100–0x0128 give A, 0x0129–0x0145
    // give B, 0x0146–0x01FF give C, 0x0200–0x0209 give D, 0x020A–0x0213 give E and 0x0214–0x02FF
    // give F; 0x0029 and versions from 0x0300 up give none.
    const FirmwareCase cases[] = {
        {0x0000, V::A}, {0x0028, V::A},        // 0.40
        {0x0029, std::nullopt},                // 0.41
        {0x0100, V::A}, {0x0128, V::A},        // 1.40
        {0x0129, V::B}, {0x0145, V::B},        // 1.41, 1.69
        {0x0146, V::C}, {0x01FF, V::C},        // 1.70, 1.255
        {0x0200, V::D}, {0x0209, V::D},        // 2.09
        {0x020A, V::E}, {0x0213, V::E},        // 2.10, 2.19
        {0x0214, V::F}, {0x02FF, V::F},        // 2.20
        {0x0300, std::nullopt}, {0xFF00, std::nullopt},
    };
    // std::hex makes a failure print the version in hex, so it can be matched against the table.
    for (const auto& c : cases) EXPECT_EQ(CPavoCodec::ForFirmware(c.version), c.codec) << std::hex << c.version;
}

TEST(PavoCodec, TextCountFollowsTheGeneration) {
    // Indexed by the variant's integer value, A to F in turn: D and E hold ten texts, the others
    // eight.
    const int counts[] = {8, 8, 8, 10, 10, 8};
    // Relies on the Variant values running 0 to kVariantCount-1 in the order A to F.
    for (int v = 0; v < CPavoCodec::kVariantCount; ++v)
        EXPECT_EQ(CPavoCodec(static_cast<V>(v)).GetTextCount(), counts[v]) << char('A' + v);
}

// The codes the display shows for the punctuation of the floor-name and text
// sets, generation by generation (A to E).
TEST(PavoCodec, PunctuationCodes) {
    // codes[v] is the code expected under generation A+v; F has no column because it follows code
    // page 850 instead.
    struct Row {
        char ch;
        std::uint8_t codes[5];
    };
    const Row rows[] = {
        {'-', {0x2A, 0x2B, 0x2C, 0x2C, 0x2C}},   {'+', {0x29, 0x2B, 0x2B, 0x2B, 0x2D}},
        {'.', {0x31, 0x32, 0x34, 0x33, 0x34}},   {'!', {0x32, 0x33, 0x35, 0x34, 0x35}},
        {'\xBD', {0x2C, 0x2D, 0x2E, 0x2D, 0x2E}}, {'/', {0x2D, 0x2E, 0x2B, 0x2B, 0x2B}},
        {'\xA4', {0xA4, 0x2E, 0x2F, 0x2E, 0x2F}}, {'|', {0x79, 0x7A, 0x30, 0x2F, 0x30}},
        {'<', {0x39, 0x2A, 0x2A, 0x2A, 0x2A}},   {'>', {0x3B, 0x29, 0x29, 0x29, 0x29}},
        {' ', {0x2E, 0x2F, 0x31, 0x30, 0x31}},
    };
    // Only the first five generations, one for each column of codes.
    for (int v = 0; v < 5; ++v) {
        const CPavoCodec codec(static_cast<V>(v));
        for (const Row& r : rows) {
            EXPECT_EQ(codec.EncodeChar(r.ch), r.codes[v]) << "codec " << codec.GetName() << " char " << r.ch;
            // Punctuation gets the same code in texts as in floor names; only digits differ
            // between the two sets.
            EXPECT_EQ(codec.EncodeTextChar(r.ch), r.codes[v]) << "codec " << codec.GetName() << " char " << r.ch;
        }
    }
}

TEST(PavoCodec, LettersAndDigitsAreTheSameFromAToE) {
    for (int v = 0; v < 5; ++v) {
        const CPavoCodec codec(static_cast<V>(v));
        for (char c = '0'; c <= '9'; ++c) {
            // Floor-name digits are the plain values, so '7' becomes 7.
            EXPECT_EQ(codec.EncodeChar(c), c - '0');
            // Text digits sit 0x80 higher, so '3' becomes 0x83.
            EXPECT_EQ(codec.EncodeTextChar(c), 0x80 + c - '0') << "the message font's digits";
            EXPECT_EQ(codec.DecodeChar(static_cast<std::uint8_t>(0x80 + c - '0')), c);
        }
        // Letters follow the digits: 'A' is 0x0A and 'Z' is 0x23.
        for (char c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(codec.EncodeChar(c), 0x0A + c - 'A');
        EXPECT_EQ(codec.EncodeChar('q'), codec.EncodeChar('Q')) << "small letters are shown as capitals";
        const std::string nordic = "\xC5\xC4\xD6\xC6\xD8";
        // The five extra letters continue right after 'Z', at 0x24 to 0x28.
        for (std::size_t i = 0; i < nordic.size(); ++i) EXPECT_EQ(codec.EncodeChar(nordic[i]), 0x24 + i);
    }
}

TEST(PavoCodec, SharedCodesDecodeToTheTableCharacter) {
    for (V v : {V::C, V::D}) {
        const CPavoCodec codec(v);
        // In C and D the table gives '+' and '/' the same code, so a decode can return only one of
        // them, and it returns '/'.
        EXPECT_EQ(codec.EncodeChar('+'), codec.EncodeChar('/'));
        EXPECT_EQ(codec.DecodeChar(codec.EncodeChar('+')), '/');
    }
    // A code that no table row produces comes back unchanged.
    EXPECT_EQ(CPavoCodec(V::C).DecodeChar(0x41), 'A') << "a code no row produces decodes to itself";
}

TEST(PavoCodec, CodecFUsesCodePage850) {
    const CPavoCodec f(V::F);
    struct Case {
        char ch;
        std::uint8_t code;
    };
    // Letters, digits, space and '|' keep their ASCII codes here; the other characters take their
    // code page 850 positions.
    const Case cases[] = {{'A', 0x41}, {'7', 0x37}, {'\xC4', 0x8E}, {'\xD6', 0x99}, {'\xC5', 0x8F},
                          {'\xDC', 0x9A}, {'\xFC', 0x81}, {'\xBD', 0xAB}, {'\xA4', 0xCF}, {'<', 0x18},
                          {'>', 0x19}, {' ', 0x20}, {'|', 0x7C}};
    for (const Case& c : cases) {
        EXPECT_EQ(f.EncodeChar(c.ch), c.code) << c.ch;
        // F has no separate text digits, so EncodeTextChar gives the same code as EncodeChar.
        EXPECT_EQ(f.EncodeTextChar(c.ch), c.code) << "no digits of its own";
        EXPECT_EQ(f.DecodeChar(c.code), c.ch) << std::hex << int(c.code);
    }
    // DecodeChar returns a char, so a glyph beyond one byte comes back as its low byte only.
    EXPECT_EQ(static_cast<std::uint8_t>(f.DecodeChar(0xB0)), 0x91) << "low 8 bits of U+2591";
    // EncodeBase and DecodeBase leave F's characters and codes unchanged.
    EXPECT_EQ(f.EncodeBase('x'), 'x');
    EXPECT_EQ(f.DecodeBase(0x8E), 0x8E);
}

// Every generation shows what the page holds, within the characters it has.
TEST(PavoCodec, PageSettingsSurviveTheDisplayData) {
    for (int v = 0; v < CPavoCodec::kVariantCount; ++v) {
        CPavoCodec codec(static_cast<V>(v));
        // Starting from the defaults gives every field that isn't set below a value to compare.
        DisplaySettings s = DisplaySettings::Defaults();
        s.floorNames[0] = "-1";
        s.floorNames[16] = "\xC5\xD8";
        s.floorNames[17] = "!.";
        s.floorNames[20].assign(1, '5');
        s.floorNames[63].assign(1, '\xBD');
        // '/' and '|' are stored only from C on, and '<' and '>' only from B on, so each
        // generation is given only characters it has.
        if (v >= 2) s.floorNames[18] = "/|";
        if (v >= 1) s.floorNames[19] = "<>";
        s.arrivalChime = 3;
        s.inputType = 1;
        s.arrows = false;
        s.autoChimeWithArrows = false;
        s.invertedInputs = true;
        s.tetrisMode = true;
        s.texts[3] = "LIFT 2 - ON! <1/2>";
        s.texts[9] = "\xC4\xD6\xDC\xFC\xBD.+";
        // StoreTo runs on a copy, so s stays the reference for the comparisons below.
        DisplaySettings stored = s;
        stored.StoreTo(codec);
        EXPECT_EQ(DisplaySettings::LoadFrom(codec).floorNames, s.floorNames) << codec.GetName();
        const DisplaySettings back = DisplaySettings::LoadFrom(codec);
        EXPECT_EQ(back.texts, s.texts) << codec.GetName();
        EXPECT_EQ(back.arrivalChime, 3);
        EXPECT_EQ(back.inputType, 1);
        EXPECT_FALSE(back.arrows);
        // chime and blinkInput are never set above, so these two check the values that come back
        // from the defaults.
        EXPECT_TRUE(back.chime);
        EXPECT_FALSE(back.autoChimeWithArrows);
        EXPECT_TRUE(back.invertedInputs);
        EXPECT_FALSE(back.blinkInput);
        EXPECT_TRUE(back.tetrisMode);
    }
}

}  // namespace
