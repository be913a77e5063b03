// The Alto and Basso settings memory: packed digits, the special bytes, and
// the image of an erased telephone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "phones/phone_image.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies count bytes starting at address out of the image, for comparing against expected bytes.
Bytes Slice(const PhoneImage& image, int address, int count) {
    return Bytes(image.bytes().begin() + address, image.bytes().begin() + address + count);
}

// Builds values in which only the one control has a text, so every other field is encoded from the
// defaults.
PhoneImage::Values With(int controlId, const std::string& text) {
    PhoneImage::Values v;
    v.texts[controlId] = text;
    return v;
}

// One case per field shape. The bytes are checked at the field's address, and the text is expected
// after a decode, which may differ from the input, as with padding.
struct TextCase {
    const char* name;
    int controlId;
    std::string text;
    int address;
    Bytes bytes;       // what the write puts at address
    std::string back;  // what a read shows
};

class TextEncoding : public ::testing::TestWithParam<TextCase> {};

// Encodes the single text, compares only the bytes the case lists, then decodes the whole image
// and checks that field's text.
TEST_P(TextEncoding, WritesTheBytesAndReadsTheTextBack) {
    const TextCase& c = GetParam();
    const PhoneImage image = PhoneImage::Encode(With(c.controlId, c.text));
    EXPECT_EQ(Slice(image, c.address, static_cast<int>(c.bytes.size())), c.bytes);
    EXPECT_EQ(image.Decode().texts.at(c.controlId), c.back);
}

// Digits pack two per byte, high nibble first, with 0xF as filler. The star is stored as 0xA.
// Nibbles 0xB to 0xE decode as ";<=>". A blank inside a number is stored as 0xF and read back as a
// space. The one-byte days and rings fields read back padded to two digits, and 0xFF reads as
// empty.
INSTANTIATE_TEST_SUITE_P(
    Fields, TextEncoding,
    ::testing::Values(
        TextCase{"Number112", 1023, "112", 4, {0x11, 0x2F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "112"},
        TextCase{"StarInNumber", 1024, "*31*", 12, {0xA3, 0x1A, 0xFF}, "*31*"},
        TextCase{"FullNumber", 1027, "0123456789*01234", 74, {0x01, 0x23, 0x45, 0x67, 0x89, 0xA0, 0x12, 0x34}, "0123456789*01234"},
        TextCase{"ReadOnlyNibbles", 1029, ";<=>", 52, {0xBC, 0xDE, 0xFF}, ";<=>"},
        TextCase{"InnerBlank", 1041, "12 3", 36, {0x12, 0xF3, 0xFF}, "12 3"},
        TextCase{"AlarmCode1", 1031, "12345678", 0, {0x12, 0x34, 0x56, 0x78, 0xFF}, "12345678"},
        TextCase{"AlarmCode2", 1035, "9", 70, {0x9F, 0xFF, 0xFF, 0xFF, 0xFF}, "9"},
        TextCase{"Pin", 1043, "5829", 68, {0x58, 0x29, 0xFF}, "5829"},
        TextCase{"RingsTwelve", 1048, "12", 83, {0x12}, "12"},
        TextCase{"RingsNinePadded", 1048, "9", 83, {0x09}, "09"},
        TextCase{"RingsEmptyIsZero", 1048, "", 83, {0xFF}, ""},
        TextCase{"DaysPadded", 1047, "7", 82, {0x07}, "07"},
        TextCase{"DaysNinetyNine", 1047, "99", 82, {0x99}, "99"},
        TextCase{"UnitDigit", 1045, "7", 123, {0x07, 0x00}, "7"},
        TextCase{"UnitEmpty", 1045, "", 123, {0xFF}, ""},
        TextCase{"User", 1030, "0612", 88, {0x06, 0x12, 0xFF}, "0612"},
        TextCase{"Battery", 1028, "5", 60, {0x5F, 0xFF}, "5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the low nibble of byte 123 is shown, so 0xF0 reads "0" and 0x37 reads "7". A full 0xFF
// reads as empty.
TEST(PhoneImage, UnitShowsOnlyItsLowDigit) {
    for (auto [byte, text] : std::vector<std::pair<std::uint8_t, std::string>>{
             {0xF0, "0"}, {0x37, "7"}, {0x09, "9"}, {0xFF, ""}}) {
        PhoneImage image;
        image.Set(123, byte);
        EXPECT_EQ(image.Decode().texts.at(1045), text) << int(byte);
    }
}

// Call types 0 and 1 are the high and low nibbles of byte 124, and call types 2 and 3 those of
// byte 125. Writing kNoCallType stores 0.
TEST(PhoneImage, CallTypesAreNibblesOfBytes124And125) {
    PhoneImage::Values v;
    v.callTypes = {3, 2, 1, PhoneImage::kNoCallType};  // no selection is written as P100
    const PhoneImage image = PhoneImage::Encode(v);
    EXPECT_EQ(Slice(image, 124, 2), (Bytes{0x32, 0x10}));
    EXPECT_EQ(image.Decode().callTypes, (std::array<int, 4>{3, 2, 1, 0}));

    // Nibbles 4, 0xA and 0xF are not call types and decode to -1. So 0x4F gives -1, -1 and 0x1A
    // gives 1, -1.
    PhoneImage odd;
    odd.Set(124, 0x4F);
    odd.Set(125, 0x1A);
    EXPECT_EQ(odd.Decode().callTypes, (std::array<int, 4>{-1, -1, 1, -1}));
}

// Byte 128 holds dialtone detection as 0xFF for on and 0x00 for off. Byte 129 holds receipt the
// other way round, with 0x00 meaning on.
TEST(PhoneImage, FlagBytesAreInverseOfEachOther) {
    struct Case {
        bool dialtone, receipt;
        std::uint8_t b128, b129;
    };
    for (const Case& c : {Case{true, false, 0xFF, 0xFF}, Case{false, true, 0x00, 0x00}, Case{true, true, 0xFF, 0x00},
                          Case{false, false, 0x00, 0xFF}}) {
        PhoneImage::Values v;
        v.detectDialtone = c.dialtone;
        v.receipt = c.receipt;
        const PhoneImage image = PhoneImage::Encode(v);
        EXPECT_EQ(Slice(image, 128, 2), (Bytes{c.b128, c.b129}));
        EXPECT_EQ(image.Decode().detectDialtone, c.dialtone);
        EXPECT_EQ(image.Decode().receipt, c.receipt);
    }
    // On reading, any non-zero byte 128 is "on" and any non-zero byte 129 is "off".
    PhoneImage image;
    image.Set(128, 0x01);
    image.Set(129, 0x01);
    EXPECT_TRUE(image.Decode().detectDialtone);
    EXPECT_FALSE(image.Decode().receipt);
}

// An image of all 0xFF decodes to empty texts and no call types. It also decodes to dialtone on
// and receipt off, following the flag rules above.
TEST(PhoneImage, ErasedTelephoneReadsEmpty) {
    const PhoneImage::Values v = PhoneImage().Decode();  // every byte 0xFF
    for (const auto& field : PhoneImage::kTextFields) EXPECT_EQ(v.texts.at(field.controlId), "") << field.controlId;
    EXPECT_EQ(v.callTypes, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_TRUE(v.detectDialtone);
    EXPECT_FALSE(v.receipt);
}

// The erase image is blank up to 122. Byte 123 is 0xF0, so the unit reads "0". Bytes 124 and 125
// hold call types 0, 0, 1, 1.
TEST(PhoneImage, EraseImageReadsBackAsUnitZeroAndFactoryCallTypes) {
    const PhoneImage erase = PhoneImage::EraseImage();
    for (int a = 0; a <= 122; ++a) ASSERT_EQ(erase[a], 0xFF) << a;
    EXPECT_EQ(Slice(erase, 123, 3), (Bytes{0xF0, 0x00, 0x11}));
    const PhoneImage::Values v = erase.Decode();
    EXPECT_EQ(v.texts.at(1045), "0");
    EXPECT_EQ(v.texts.at(1043), "");
    EXPECT_EQ(v.callTypes, (std::array<int, 4>{0, 0, 1, 1}));
}

// Fills each field to its maximum length with a digit that changes from field to field, so two
// fields sharing or swapping an address would show in the round trip. Bytes between fields must
// stay 0xFF.
TEST(PhoneImage, EveryFieldRoundTripsAndUnusedBytesStayBlank) {
    PhoneImage::Values v;
    int n = 1;
    for (const auto& field : PhoneImage::kTextFields)
        v.texts[field.controlId] = std::string(static_cast<std::size_t>(field.MaxLength()), static_cast<char>('0' + n++ % 10));
    v.callTypes = {1, 2, 3, 0};
    v.detectDialtone = false;
    v.receipt = true;
    const PhoneImage image = PhoneImage::Encode(v);
    const PhoneImage::Values back = image.Decode();
    EXPECT_EQ(back.texts, v.texts);
    EXPECT_EQ(back.callTypes, v.callTypes);
    for (int a : {44, 51, 84, 87, 96, 122, 126, 127}) EXPECT_EQ(image[a], 0xFF) << a;
}

// Fields 1028, 1035 and 1030 are left out. Their byte ranges 60–67, 70–73 and 88–95 must stay
// blank, while every other field gets "1".
TEST(PhoneImage, FieldsAModelLacksStayBlank) {
    // The Alto has no battery, second alarm code or user field.
    PhoneImage::Values v;
    for (const auto& field : PhoneImage::kTextFields)
        if (field.controlId != 1028 && field.controlId != 1035 && field.controlId != 1030)
            v.texts[field.controlId] = "1";
    const PhoneImage image = PhoneImage::Encode(v);
    EXPECT_EQ(Slice(image, 60, 8), Bytes(8, 0xFF));
    EXPECT_EQ(Slice(image, 70, 4), Bytes(4, 0xFF));
    EXPECT_EQ(Slice(image, 88, 8), Bytes(8, 0xFF));
}

// Holds decides whether a text fits a field: its length limit, digits and "*" for numbers, digits
// only for rings and days, and one digit for the unit. The empty text fits a number field.
TEST(PhoneImage, HoldsOnlyWhatItsFieldCanStore) {
    struct Case {
        int controlId;
        const char* text;
        bool holds;
    };
    for (const Case& c : {
             Case{1023, "0123456789*01234", true}, Case{1023, "0123456789*012345", false},  // 16 characters at most
             Case{1023, "12a", false}, Case{1023, "1:2", false}, Case{1023, "+31", false},
             Case{1023, "", true}, Case{1043, "58290", false}, Case{1031, "123456789", false},
             Case{1048, "12", true}, Case{1048, "123", false}, Case{1048, "1*", false},
             Case{1047, "99", true}, Case{1047, " 9", false},
             Case{1045, "9", true}, Case{1045, "10", false}, Case{1045, "*", false},
         }) {
        EXPECT_EQ(PhoneImage::Holds(*PhoneImage::FindField(c.controlId), c.text), c.holds)
            << c.controlId << " \"" << c.text << "\"";
    }
}

}  // namespace
