/*
 * Tests the Pavo display settings: the top floor derived from floor names, how `InputAllocation`
 * shares the eight inputs, storing to and loading from a `CPavoCodec` data buffer at fixed
 * offsets, character filtering, and the per-setting description of the stored data.
 * `DisplaySettings` is filled, written with StoreTo and checked byte by byte, or read back with
 * LoadFrom from bytes set by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "displays/display_data_text.h"
#include "displays/display_settings.h"
#include "displays/input_allocation.h"
#include "displays/pavo_codec.h"

namespace {

using V = CPavoCodec::Variant;

// Names floors 1 to `top` with their numbers, then clears the gap floors; floor 0 stays unnamed.
DisplaySettings Named(int top, std::vector<int> gaps = {}) {
    DisplaySettings s;
    for (int f = 1; f <= top; ++f) s.floorNames[f] = std::to_string(f);
    for (int g : gaps) s.floorNames[g].clear();
    return s;
}

TEST(DisplaySettings, TopFloorIsTheEndOfTheFirstRunOfNames) {
    struct Case {
        DisplaySettings s;
        int top;
    };
    DisplaySettings floor0Only;
    floor0Only.floorNames[0].assign(1, 'P');
    DisplaySettings all = Named(63);
    // The top floor ends the first run of names starting at floor 1: a gap at 7 gives 6, a gap at
    // 1 gives 0, and a name on floor 0 alone gives 0.
    const Case cases[] = {{DisplaySettings{}, 0}, {floor0Only, 0}, {Named(15), 15}, {Named(63), 63},
                          {Named(20, {7}), 6},    {Named(5, {1}), 0}, {DisplaySettings::Defaults(), 15}};
    for (const auto& c : cases) EXPECT_EQ(c.s.GetTopFloor(), c.top);
}

TEST(InputAllocation, SharesTheEightInputs) {
    struct Case {
        int type, top;
        bool arrows, chime, blink;
        int first, last;
        std::vector<std::string> labels;  // beside texts 1..8
        std::string arrowsLabel, chimeLabel;
    };
    const std::vector<std::string> none(8, "-");
    // `first` and `last` bound the inputs left for messages, and text k's label sits at position k
    // - 1. With 15 binary floors on inputs 1 to 4, blink on 5 and the signals on 6 to 8, first is
    // 6 and last 5, an empty range, so every label is "-".
    const Case cases[] = {
        // Binary, 15 floors: inputs 1..4 carry the floor, input 5 message 1, the signals on 6..8.
        {0, 15, true, true, false, 5, 5, {"Inp5", "-", "-", "-", "-", "-", "-", "-"}, "Inp6-7", "Inp8"},
        {1, 15, true, true, true, 6, 5, none, "Inp6-7", "Inp8"},
        {0, 16, false, false, false, 6, 8, {"Inp6", "Inp7", "Inp8", "-", "-", "-", "-", "-"}, "-", "-"},
        {0, 3, true, false, false, 3, 6, {"Inp3", "Inp4", "Inp5", "Inp6", "-", "-", "-", "-"}, "Inp7-8", "-"},
        {1, 0, false, true, false, 1, 7, {"Inp1", "Inp2", "Inp3", "Inp4", "Inp5", "Inp6", "Inp7", "-"}, "-", "Inp8"},
        // One input per floor: 10 floors use all eight.
        {2, 10, false, false, false, 9, 8, none, "-", "-"},
        {2, 3, false, false, true, 4, 8, {"Inp4", "Inp5", "Inp6", "Inp7", "Inp8", "-", "-", "-"}, "-", "-"},
        {2, 7, true, true, false, 6, 5, none, "Inp6-7", "Inp8"},
        {7, 3, true, true, false, 9, 5, none, "Inp6-7", "Inp8"},
    };
    for (const auto& c : cases) {
        const auto a = InputAllocation::Compute(c.type, c.top, c.arrows, c.chime, c.blink);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " top " << c.top);
        EXPECT_EQ(a.first, c.first);
        EXPECT_EQ(a.last, c.last);
        EXPECT_EQ(std::vector<std::string>(a.inputLabels.begin(), a.inputLabels.end()), c.labels);
        EXPECT_EQ(a.arrowsLabel, c.arrowsLabel);
        EXPECT_EQ(a.chimeLabel, c.chimeLabel);
    }
    // Type 7 with three floors reports too many inputs, while ten floors one per input do not,
    // though both leave `first` at 9.
    EXPECT_TRUE(InputAllocation::Compute(7, 3, true, true, false).TooMany());
    EXPECT_FALSE(InputAllocation::Compute(2, 10, false, false, false).TooMany());
    // Six bits are needed for floors 0 to 63, since 2^6 = 64.
    EXPECT_EQ(InputAllocation::BitsFor(63), 6);
}

TEST(DisplaySettings, StoresTheDisplayData) {
    CPavoCodec codec(V::C);
    auto& d = codec.Data();
    // 0xEE marks every byte StoreTo leaves alone.
    d.fill(0xEE);
    DisplaySettings s = DisplaySettings::Defaults();
    s.floorNames[5] = "5";
    s.floorNames[6] = "ABC";  // not a name the page makes: stored as blanks
    s.blinkInput = true;
    s.texts[4] = std::string(40, 'X');
    s.texts[5] = "lower and \t TAB";
    s.StoreTo(codec);

    // Floor names take two bytes each from offset 8, so floor 5 sits at 18 and 19 and floor 6 at
    // 20 and 21.
    EXPECT_EQ(d[8 + 10], 0x31) << "one character stands right-aligned after a space";
    EXPECT_EQ(d[8 + 11], 0x05);
    EXPECT_EQ(d[8 + 12], 0x31);
    EXPECT_EQ(d[8 + 13], 0x31);
    EXPECT_EQ(d[8], 0x31) << "floor 0 has no name";
    // Byte 456 holds the top floor, 15 for the defaults; byte 460 holds the flags.
    EXPECT_EQ(d[456], 15);
    EXPECT_EQ(d[457], 0);
    EXPECT_EQ(d[458], 0);
    EXPECT_EQ(d[459], 0);
    EXPECT_EQ(d[460], pavo::kFlagFloor0Empty | pavo::kFlagBlinkInput);
    // 15 floors on 4 inputs, blink on input 5: message 1 on input 6, which the arrows take.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d[i], 0xEE) << "input map byte " << i << " is not the page's";
    // Texts take 32-byte slots from offset 136, at most 31 characters and a terminating zero, so
    // text 5 is cut to 31 and its last byte is 0.
    EXPECT_EQ(s.texts[4], std::string(31, 'X'));
    EXPECT_EQ(d[136 + 4 * 32 + 30], 'X');
    EXPECT_EQ(d[136 + 4 * 32 + 31], 0);
    // Lowercase letters and the tab are dropped, leaving the three spaces and "TAB".
    EXPECT_EQ(s.texts[5], "   TAB") << "characters the display lacks are dropped";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[136])), "AVST\xC4NGD");
    EXPECT_EQ(d[136 + 9 * 32], 0);
    EXPECT_EQ(d[461], 0xEE) << "bytes the page does not own keep what they hold";

    s.blinkInput = false;
    s.StoreTo(codec);
    // With blink off input 5 is free, and its map byte, index 4, is written.
    EXPECT_EQ(d[4], 0) << "input 5 triggers message 1";
}

TEST(DisplaySettings, LoadReadsSignalModesAndSkipsBlanks) {
    // 0xFF bytes and blanks around a name are skipped on loading, so floor 0 reads "7" and floor 1
    // is empty.
    CPavoCodec codec(V::A);
    auto& d = codec.Data();
    d.fill(0);
    d[8] = 0xFF;
    d[9] = codec.EncodeChar('7');
    d[10] = codec.EncodeChar(' ');
    d[11] = 0xFF;
    const struct {
        std::uint8_t mode;
        bool arrows, chime;
    } modes[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, false, false}, {9, false, false}};
    for (const auto& m : modes) {
        d[pavo::kOffSignalMode] = m.mode;
        d[pavo::kOffInputType] = 5;
        const DisplaySettings s = DisplaySettings::LoadFrom(codec);
        EXPECT_EQ(s.arrows, m.arrows);
        EXPECT_EQ(s.chime, m.chime);
        // An input type of 5 stored in the data loads as 0.
        EXPECT_EQ(s.inputType, 0);
        EXPECT_EQ(s.floorNames[0], "7");
        EXPECT_EQ(s.floorNames[1], "");
    }
}

TEST(DisplaySettings, FiltersFloorNamesAndTexts) {
    // Floor names keep digits, capitals, "\xDC", "|", "\xA4" and "+", and drop lowercase, spaces
    // and "?".
    EXPECT_EQ(DisplaySettings::FloorNameCharacters("a1 B\xDC?|"), "1B\xDC|");
    EXPECT_EQ(DisplaySettings::FloorNameCharacters("\xA4+"), "\xA4+");
    // Texts keep spaces and "/" but drop "\xA4" and "|".
    EXPECT_EQ(DisplaySettings::TextCharacters("GO \xA4 | 1/2"), "GO   1/2");
}

}  // namespace

namespace {

TEST(DisplayDataText, DescribesEverySettingOnce) {
    CPavoCodec codec(CPavoCodec::Variant::C);
    DisplaySettings s = DisplaySettings::Defaults();
    s.floorNames[0] = "P";
    s.arrivalChime = 4;
    s.inputType = 2;
    s.chime = false;
    s.blinkInput = true;
    s.StoreTo(codec);
    codec.Data()[pavo::kOffFlags] |= pavo::kFlagKBusAdvanced;
    std::map<std::string, framework::DescribedSetting> byLabel;
    // `emplace` fails on a repeated label, so each setting must appear once.
    for (const auto& line : pavo::DescribeDisplayData(codec.Data())) EXPECT_TRUE(byLabel.emplace(line.label, line).second) << line.label;
    EXPECT_EQ(byLabel.at("floor 00").value, "P");
    EXPECT_TRUE(byLabel.at("floor 00").isText);
    EXPECT_EQ(byLabel.at("floor 15").value, "15");
    // Only named floors are listed, and the top floor is 15.
    EXPECT_EQ(byLabel.count("floor 16"), 0u) << "floors without a name are left out";
    EXPECT_EQ(byLabel.at("top floor").value, "15");
    EXPECT_EQ(byLabel.at("input type").value, "One floor / pin");
    EXPECT_EQ(byLabel.at("signal mode").value, "arrows only");
    // The flags value is followed by the names of the set flags.
    EXPECT_EQ(byLabel.at("flags").value, "0x12 (K-Bus advanced mode, blink input)");
    EXPECT_EQ(byLabel.at("arrival chime").value, "03  -  3");
    EXPECT_EQ(byLabel.at("text 1").value, "AVST\xC4NGD");
    EXPECT_EQ(byLabel.at("text 10").value, "");
}

}  // namespace
