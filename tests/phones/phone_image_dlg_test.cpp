// The Alto and Basso pages against their virtual telephones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "phones/alto_dlg.h"
#include "phones/basso_dlg.h"
#include "phones/service_alarm_dlg.h"
#include "phones/virtual_basso.h"
#include "sim/fault.h"
#include "support/page_fixture.h"

namespace {

using D = CPhoneImageDlg;
using Bytes = std::vector<std::uint8_t>;

// The short commands the telephone heard, as (code, value).
std::vector<std::pair<int, int>> Commands(const std::vector<sim::Frame>& frames) {
    std::vector<std::pair<int, int>> c;
    for (const auto& f : frames)
        if (!f.isLong) c.emplace_back(f.code, f.value);
    return c;
}

// Builds the exact command list a write of the given addresses should produce: begin programming,
// one write-byte per address, then end programming. Each write-byte value carries the byte in its
// high 8 bits and the address in its low 8. For example, byte 0x09 at address 83 (0x53) gives
// 0x0953.
std::vector<std::pair<int, int>> Writes(const PhoneImage& image, std::vector<int> addresses) {
    std::vector<std::pair<int, int>> c = {{basso::kCmdBeginProgramming, 0}};
    for (int a : addresses) c.emplace_back(basso::kCmdWriteByte, image[a] << 8 | a);
    c.emplace_back(basso::kCmdEndProgramming, 0);
    return c;
}

// Both ends are included, so Range(0, 125) yields 126 addresses; a first above last yields an
// empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int a = first; a <= last; ++a) r.push_back(a);
    return r;
}

// Pairs a page class with its virtual telephone, so each typed test below runs once per model with
// a matching twin on the line.
template <class Page, class Twin>
struct Bench {
    using PageType = Page;
    using TwinType = Twin;
};
using AltoBench = Bench<CAltoDlg, sim::VirtualAlto>;
using BassoBench = Bench<CBassoDlg, sim::VirtualBasso>;

// The members the tests use (page, product, fe, device, dir, BoxTexts, FaultAt) come from
// testsupport::PageFixture; Text only reads a control's current text.
template <class B>
class PhonePage : public testsupport::PageFixture<typename B::PageType, typename B::TwinType> {
protected:
    std::string Text(int id) const { return this->page.GetDlgItemText(id); }
};

using Models = ::testing::Types<AltoBench, BassoBench>;
TYPED_TEST_SUITE(PhonePage, Models);

// Checks what a freshly opened page shows before any telephone is read: the PIN, unit and rings
// defaults, the empty first number, the call-type names, the checkbox states, and the first number
// field holding the focus.
TYPED_TEST(PhonePage, StartsWithTheFactoryDefaults) {
    auto& p = this->page;
    EXPECT_EQ(this->Text(D::IDC_PIN), "5829");
    EXPECT_EQ(this->Text(D::IDC_UNIT), "0");
    EXPECT_EQ(this->Text(D::IDC_RINGS), "2");
    EXPECT_EQ(this->Text(D::IDC_TEST_DAYS), "00");
    EXPECT_EQ(this->Text(D::IDC_PHONE[0]), "");
    EXPECT_EQ(this->Text(D::IDC_CALL_TYPE[0]), "P100");
    EXPECT_EQ(this->Text(D::IDC_CALL_TYPE[3]), "VOICE");
    EXPECT_TRUE(p.IsDlgButtonChecked(D::IDC_DETECT_DIALTONE));
    EXPECT_FALSE(p.IsDlgButtonChecked(D::IDC_RECEIPT));
    EXPECT_EQ(this->Text(D::IDC_STATUS_TEXT), "status");
    EXPECT_EQ(this->Text(p.GetModel().versionTextId), "SW");
    EXPECT_EQ(p.GetFocus(), p.GetDlgItem(D::IDC_PHONE[0]));
}

// A read sends begin programming and the version query, then reads every address of the image in
// order and ends programming. The page then shows whatever the twin's memory decodes to.
TYPED_TEST(PhonePage, ReadFetchesEveryByteAndShowsTheTelephonesSettings) {
    auto& p = this->page;
    ASSERT_TRUE(p.Click(D::IDC_READ));
    EXPECT_TRUE(this->fe.messageBoxes().empty());

    std::vector<std::pair<int, int>> expected = {{basso::kCmdBeginProgramming, 0}, {basso::kCmdVersion, 0}};
    for (int a = 0; a < basso::kImageSize; ++a) expected.emplace_back(basso::kCmdReadByte, a);
    expected.emplace_back(basso::kCmdEndProgramming, 0);
    EXPECT_EQ(Commands(this->product->frames()), expected);

    const PhoneImage::Values v = this->product->image().Decode();
    EXPECT_EQ(this->Text(D::IDC_PHONE[0]), v.texts.at(D::IDC_PHONE[0]));
    EXPECT_EQ(this->Text(D::IDC_PHONE[0]), "0800223344");
    EXPECT_EQ(this->Text(D::IDC_TEST_DAYS), "07");
    // Shows "02" and not the default "2", because decoding pads the one-byte fields to two digits,
    // as the image tests also check.
    EXPECT_EQ(this->Text(D::IDC_RINGS), "02");
    // Building an image from the controls and decoding it gives the same texts as encoding the
    // read values afresh, so a read followed by a build loses no text.
    EXPECT_EQ(p.BuildImage().Decode().texts, PhoneImage::Encode(v).Decode().texts);
    EXPECT_EQ(this->Text(D::IDC_STATUS_TEXT), "");
    // A finished operation clears the status text, sets the LED back to idle, resets the progress
    // bar and closes the port.
    EXPECT_EQ(p.template Item<CStaticLED>(D::IDC_STATUS_LED).GetState(), CStaticLED::kIdle);
    EXPECT_EQ(p.template Item<ui::ProgressBar>(D::IDC_PROGRESS).GetPos(), 0);
    EXPECT_FALSE(p.IsPortOpen());
}

// The minor byte of the version is shown minus 6 when it is above 15. So 0x0213 has minor 0x13 =
// 19, shown as 13, and reads as "2.13". 0x010F has minor 15, which is left alone and reads as
// "1.15". 0x0300 reads as "3.0".
TYPED_TEST(PhonePage, VersionTextTakesSixOffAMinorAbove15) {
    for (auto [version, text] : std::vector<std::pair<std::uint16_t, std::string>>{
             {0x0213, "SW version  2.13 "}, {0x010F, "SW version  1.15 "}, {0x0300, "SW version  3.0 "}}) {
        this->product->setSoftwareVersion(version);
        ASSERT_TRUE(this->page.Read());
        EXPECT_EQ(this->Text(this->page.GetModel().versionTextId), text);
    }
}

// Edits several fields, then writes. Addresses 0 to 125 and 128 to 129 are sent, while 126 and 127
// are never written and keep the telephone's own contents.
TYPED_TEST(PhonePage, WriteSendsTheImageButNeverTheReservedBytes) {
    auto& p = this->page;
    p.TypeText(D::IDC_PHONE[0], "112");
    p.TypeText(D::IDC_PHONE[1], "0*9");
    p.SetDlgItemText(D::IDC_RINGS, "9");
    p.SelectItem(D::IDC_CALL_TYPE[2], 3);
    p.Click(D::IDC_RECEIPT);
    // Clears the log so that only the frames of the write are compared below.
    this->product->clearLog();
    // Queues the Yes answer for the confirmation question the write asks.
    this->fe.queueAnswer(ui::IDYES);

    ASSERT_TRUE(p.Click(D::IDC_WRITE));

    ASSERT_EQ(this->BoxTexts(), (std::vector<std::string>{D::kWriteQuestion}));
    EXPECT_EQ(this->fe.messageBoxes()[0].request.caption, D::kQuestionCaption);
    EXPECT_EQ(this->Text(D::IDC_RINGS), "09");
    const PhoneImage sent = p.BuildImage();
    std::vector<int> addresses = Range(0, 125);
    addresses.insert(addresses.end(), {128, 129});
    // The expected frames are built from the page's own image, so this checks both the addresses
    // and that the bytes sent are exactly the page's.
    EXPECT_EQ(Commands(this->product->frames()), Writes(sent, addresses));

    const PhoneImage stored = this->product->image();
    // "112" packs two digits per byte, high nibble first, with 0xF filling the rest: 0x11, 0x2F,
    // 0xFF.
    EXPECT_EQ(Bytes(stored.bytes().begin() + 4, stored.bytes().begin() + 7), (Bytes{0x11, 0x2F, 0xFF}));
    // In "0*9" the star is stored as nibble 0xA, so the bytes are 0x0A, 0x9F.
    EXPECT_EQ(Bytes(stored.bytes().begin() + 12, stored.bytes().begin() + 14), (Bytes{0x0A, 0x9F}));
    EXPECT_EQ(stored[83], 0x09);
    // Byte 125 holds call types 2 and 3 as its high and low nibbles. Selecting item 3 for call
    // type 2 over the default 1 for call type 3 gives 0x31.
    EXPECT_EQ(stored[125], 0x31);
    // Ticking receipt stores 0x00 in byte 129, because that flag byte is inverted.
    EXPECT_EQ(stored[129], 0x00);
    EXPECT_EQ(stored[126], TypeParam::TwinType::FactoryImage()[126]);  // the telephone's own
    EXPECT_FALSE(p.IsPortOpen());
}

// Answering No to either question makes the operation return false. Nothing reaches the telephone,
// and the port is left closed.
TYPED_TEST(PhonePage, NoToAQuestionSendsNothing) {
    this->product->clearLog();
    this->fe.queueAnswer(ui::IDNO);
    EXPECT_FALSE(this->page.Write());
    this->fe.queueAnswer(ui::IDNO);
    EXPECT_FALSE(this->page.Erase());
    EXPECT_TRUE(this->product->frames().empty());
    EXPECT_FALSE(this->page.IsPortOpen());
}

// An erase writes the erase image over addresses 0 to 125 only. Bytes 126 to 129 keep the factory
// values, even though a normal write does send 128 and 129.
TYPED_TEST(PhonePage, EraseWritesAddresses0To125AndPutsTheDefaultsBack) {
    auto& p = this->page;
    ASSERT_TRUE(p.Read());
    this->product->clearLog();
    this->fe.queueAnswer(ui::IDYES);

    ASSERT_TRUE(p.Click(D::IDC_ERASE));

    EXPECT_EQ(this->BoxTexts(), (std::vector<std::string>{D::kEraseQuestion}));
    // The page's defaults come back in the controls at once, without a read.
    EXPECT_EQ(Commands(this->product->frames()), Writes(PhoneImage::EraseImage(), Range(0, 125)));
    const PhoneImage factory = TypeParam::TwinType::FactoryImage();
    for (int a = 126; a <= 129; ++a) EXPECT_EQ(this->product->image()[a], factory[a]) << a;
    EXPECT_EQ(this->Text(D::IDC_PHONE[0]), "");
    EXPECT_EQ(this->Text(D::IDC_PIN), "5829");
    EXPECT_EQ(this->Text(D::IDC_RINGS), "2");

    // Read back, an erased telephone shows the defaults but for the PIN code.
    ASSERT_TRUE(p.Read());
    // The erase image holds 0xFF where the PIN lives, so the PIN reads back empty. Byte 123 is
    // 0xF0, which reads as unit "0", and byte 125 is 0x11, which makes call type 2 item 1,
    // "VOICE".
    EXPECT_EQ(this->Text(D::IDC_PIN), "");
    EXPECT_EQ(this->Text(D::IDC_UNIT), "0");
    EXPECT_EQ(this->Text(D::IDC_CALL_TYPE[2]), "VOICE");
}

// Each case injects a link fault at a given frame and checks that the operation fails with its
// message box. The tests expect no end-programming command to be sent, the fields to be unchanged,
// the status to be reset and the port to be closed.
TYPED_TEST(PhonePage, ALinkErrorEndsTheOperationWithoutEndingProgramming) {
    struct Case {
        const char* fault;
        std::uint64_t frame;
        const char* text;
        bool write;
    };
    auto& p = this->page;
    for (const Case& c : {Case{"bad-checksum", 40, "Checksum error!", false}, Case{"wrong-code", 1, "Invalid response from device", false},
                          Case{"bad-checksum", 60, "Checksum error!", true}}) {
        // Clears the message boxes and the frame log so that each case sees only its own records.
        this->fe.clearRecords();
        this->product->clearLog();
        const std::string before = this->Text(D::IDC_PHONE[0]);
        this->FaultAt(c.fault, c.frame + (c.write ? 0 : 0));
        if (c.write) this->fe.queueAnswer(ui::IDYES);
        EXPECT_FALSE(c.write ? p.Write() : p.Read()) << c.fault;
        EXPECT_EQ(this->BoxTexts().back(), c.text);
        const auto heard = Commands(this->product->frames());
        // The operation stops at the faulted frame, so the telephone has heard exactly that many
        // short commands.
        EXPECT_EQ(heard.size(), c.frame) << c.fault;
        EXPECT_NE(heard.back().first, basso::kCmdEndProgramming);
        EXPECT_EQ(this->Text(D::IDC_PHONE[0]), before);  // nothing decoded before the whole image is in
        EXPECT_EQ(this->Text(D::IDC_STATUS_TEXT), "");
        EXPECT_EQ(p.template Item<CStaticLED>(D::IDC_STATUS_LED).GetState(), CStaticLED::kIdle);
        EXPECT_FALSE(p.IsPortOpen());
        // Removes the injected fault so that the next case starts on a clean line.
        this->device.clearFaults();
    }
}

// Points the page at a path that cannot open. Each of the three operations must fail on the port
// alone, so exactly three boxes appear and none of them is a question.
TYPED_TEST(PhonePage, APortThatDoesNotOpenStopsEveryOperationBeforeItsQuestion) {
    CDialogP_VK::SetPortOverride("/nonexistent/tty");
    auto& p = this->page;
    EXPECT_FALSE(p.Read());
    EXPECT_FALSE(p.Write());
    EXPECT_FALSE(p.Erase());
    ASSERT_EQ(this->BoxTexts().size(), 3u);
    // rfind with position 0 is a prefix test, so each box text only needs to start with the port
    // message.
    for (const auto& text : this->BoxTexts()) EXPECT_EQ(text.rfind("Could not open serial port!", 0), 0u) << text;
    EXPECT_EQ(this->Text(D::IDC_PIN), "5829");
    EXPECT_TRUE(this->product->frames().empty());
    EXPECT_TRUE(p.IsWindowEnabled());
}

// Typing filters out anything but digits and "*" and cuts the number at 16 characters.
// "12ab*3-45678901234567" keeps 1, 2, *, 3, 4 and so on, which stops at "12*3456789012345".
TYPED_TEST(PhonePage, FieldsTakeOnlyWhatTheImageHolds) {
    auto& p = this->page;
    p.TypeText(D::IDC_PHONE[0], "12ab*3-45678901234567");
    EXPECT_EQ(this->Text(D::IDC_PHONE[0]), "12*3456789012345");  // 16 at most
    p.SetDlgItemText(D::IDC_UNIT, "");
    p.TypeText(D::IDC_UNIT, "12");
    // The unit field takes one character and the PIN field four, so the surplus keystrokes are
    // dropped.
    EXPECT_EQ(this->Text(D::IDC_UNIT), "1");
    p.SetDlgItemText(D::IDC_PIN, "");
    p.TypeText(D::IDC_PIN, "123456");
    EXPECT_EQ(this->Text(D::IDC_PIN), "1234");

    // Text that did not come from the keyboard (an old file) is refused before writing.
    this->product->clearLog();
    // SetDlgItemText bypasses the keyboard filter, so the write itself must check the text. It
    // refuses with a message naming the field, moves the focus there and sends no frame.
    p.SetDlgItemText(D::IDC_SUPERVISION, "+31 20");
    EXPECT_FALSE(p.Write());
    ASSERT_EQ(this->BoxTexts().size(), 1u);
    EXPECT_EQ(this->BoxTexts()[0], "Supervision: the telephone takes at most 16 characters here, digits and \"*\".");
    EXPECT_EQ(p.GetFocus(), p.GetDlgItem(D::IDC_SUPERVISION));
    EXPECT_TRUE(this->product->frames().empty());
}

// Only clearing the dialtone box shows the warning; checking it again adds no second box.
TYPED_TEST(PhonePage, ClearingDetectDialtoneWarns) {
    auto& p = this->page;
    p.Click(D::IDC_DETECT_DIALTONE);
    EXPECT_EQ(this->BoxTexts(), (std::vector<std::string>{D::kDialtoneWarning}));
    EXPECT_FALSE(p.IsDlgButtonChecked(D::IDC_DETECT_DIALTONE));
    p.Click(D::IDC_DETECT_DIALTONE);
    EXPECT_EQ(this->BoxTexts().size(), 1u);
}

// Saves the read settings to a file, resets to the defaults and then opens the file. The rebuilt
// image must match the read one byte for byte.
TYPED_TEST(PhonePage, SetDefaultAndFilesKeepEveryField) {
    auto& p = this->page;
    ASSERT_TRUE(p.Read());
    const PhoneImage read = p.BuildImage();
    const std::string file = (this->dir.path() / ("phone." + p.GetFileExtension())).string();
    ASSERT_EQ(p.SaveSettings(file), file);
    p.Click(D::IDC_SET_DEFAULT);
    EXPECT_EQ(this->Text(D::IDC_PHONE[0]), "");
    EXPECT_EQ(this->Text(D::IDC_RINGS), "2");
    p.OpenSettings(file);
    EXPECT_EQ(p.BuildImage().bytes(), read.bytes());
}

// --- What only one of the models has ---------------------------------------------

using AltoPage = PhonePage<AltoBench>;
using BassoPage = PhonePage<BassoBench>;

// The Alto page has none of the Basso-only controls. A Basso memory read through it and written
// back loses those fields.
TEST_F(AltoPage, HasNoBassoFieldsAndLeavesTheirBytesBlank) {
    for (int id : {D::IDC_BATTERY, D::IDC_ALARM_CODE_2, D::IDC_USER, D::IDC_TEST_ALARM})
        EXPECT_EQ(page.GetDlgItem(id), nullptr) << id;
    EXPECT_EQ(page.GetProductName(), "Vokara Alto");
    EXPECT_EQ(page.GetFileExtension(), "val");
    EXPECT_EQ(page.GetControlLabel(D::IDC_ALARM_CODE), "Alarmcode");
    // A Basso's memory read into the Alto page and written back loses the Basso's fields.
    product->setImage(sim::VirtualBasso::FactoryImage());
    ASSERT_TRUE(page.Read());
    fe.queueAnswer(ui::IDYES);
    ASSERT_TRUE(page.Write());
    const PhoneImage stored = product->image();
    // These are the first and last addresses of the battery (60–67), second alarm code (70–73) and
    // user (88–95) ranges. Each must be left blank at 0xFF.
    for (int a : {60, 67, 70, 73, 88, 95}) EXPECT_EQ(stored[a], 0xFF) << a;
    // Alarm code 1 at address 0 is shared by both models, so it survives the round trip.
    EXPECT_EQ(stored[0], sim::VirtualBasso::FactoryImage()[0]);
}

// The modal handler checks that the dialog opened is the one constructed here. It then sends code
// "C5" and closes the dialog, so the page's button must open it exactly once.
TEST_F(BassoPage, TestAlarmRunsTheProgramsServiceAlarmDialog) {
    CServiceAlarmDlg program;
    int openings = 0;
    fe.setModalHandler([&](ui::Dialog& dlg) {
        ++openings;
        EXPECT_EQ(&dlg, &program);
        dlg.SetDlgItemText(CServiceAlarmDlg::IDC_CODE, "C5");
        product->setResultDelay(10);
        dlg.Click(CServiceAlarmDlg::IDC_SEND);
        dlg.Click(CServiceAlarmDlg::IDC_CLOSE);
    });
    ASSERT_TRUE(page.Click(D::IDC_TEST_ALARM));
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(program.GetLog(), "<128> Msg Standard\r\n<130> Msg Accepted\r\n<136> Msg Transmited OK\r\n");
    // The code's letter is the third byte of the alarm message; the Service Alarm test shows "B7"
    // as 0x42, 0x07 at positions 2 and 3.
    EXPECT_EQ(product->lastAlarm()->at(2), 'C');
}

}  // namespace
