// The Corno page and its SMS page end to end against the virtual Corno.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "corno_fixture.h"
#include "framework/record_reader.h"
#include "sim/fault.h"
#include "ui/c_static_led.h"
#include "ui/progress_bar.h"

namespace {

using namespace cornotest;

// Keeps only the parameter ids of a value table, so two tables can be compared for coverage
// whatever their bytes.
std::set<std::uint16_t> Keys(const Values& v) {
    std::set<std::uint16_t> keys;
    for (auto& [id, bytes] : v) keys.insert(id);
    return keys;
}

// Reads a status LED's state through the page's typed item lookup, for comparison with the page's
// kLed constants.
int Led(CCornoDlg& page, int id) { return page.Item<CStaticLED>(id).GetState(); }

class CornoPage : public CornoFixture {};

// The read goes through the button rather than Read(), so the click path is covered. The test then
// checks every control, the status area, the closed port and the window being enabled again.
TEST_F(CornoPage, ReadFillsEveryControlOfBothPagesWithTheDevicesValues) {
    const Values device = DistinctValues();
    LoadDevice(device);
    // Every parameter of both pages is in the table and differs from the start value.
    ASSERT_EQ(Keys(PageValues()), Keys(device));
    // Guards the test itself: a device value equal to the start value would pass even if the read
    // changed nothing.
    for (auto& [id, bytes] : startValues) EXPECT_NE(device.at(id), bytes) << "parameter " << id;

    page.Click(CCornoDlg::IDC_READ);

    // The streamed text is evaluated only when the expectation fails, that is when at least one
    // box exists.
    EXPECT_TRUE(fe.messageBoxes().empty()) << BoxTexts().front();
    EXPECT_EQ(PageValues(), device);
    EXPECT_EQ(Dlg(CCornoDlg::IDC_HW_REV), "HW rev 3");
    EXPECT_EQ(Dlg(CCornoDlg::IDC_SW_REV), "SW rev 2.07");
    EXPECT_EQ(Dlg(CCornoDlg::IDC_STATUS_TEXT), "Done");
    // The progress bar returns to 0 once the transfer has finished.
    EXPECT_EQ(page.Item<ui::ProgressBar>(CCornoDlg::IDC_PROGRESS).GetPos(), 0);
    EXPECT_EQ(Led(page, CCornoDlg::IDC_STATUS_LED), CCornoDlg::kLedIdle);
    EXPECT_FALSE(page.IsPortOpen());
    EXPECT_TRUE(page.IsWindowEnabled());

    // Identification, begin, one read per parameter (the page's, then the SMS
    // page's under their own ids), end.
    const auto frames = product->frames();
    EXPECT_EQ(ShortCommands(frames), (std::vector<int>{27, 23, 1, 0}));
    EXPECT_EQ(frames.front().code, 27);
    EXPECT_EQ(frames.back().code, 0);
    std::vector<std::uint16_t> expected;
    // Controls() lists the parameters of both pages in the order the read frames must follow.
    for (auto& [id, control] : Controls()) expected.push_back(id);
    EXPECT_EQ(ParamIds(frames, 0x91), expected);
    // The last read is an SMS value, sent under its 0xFDxx wire id and not its control id.
    EXPECT_EQ(expected.back() & 0xFF00, 0xFD00);
}

TEST_F(CornoPage, WriteSendsEveryParameterButTheSerialNumberUnderItsWireId) {
    LoadDevice(DistinctValues());
    ASSERT_TRUE(page.Read());
    const Values shown = PageValues();
    // Empties the device store, so afterwards it holds exactly what the write sent.
    for (auto& [id, bytes] : product->parameters()) product->erase(id);
    product->clearLog();

    // Queues the yes for the question the write asks before sending anything.
    fe.queueAnswer(ui::IDYES);
    page.Click(CCornoDlg::IDC_WRITE);

    ASSERT_EQ(BoxTexts(), (std::vector<std::string>{CCornoDlg::kWriteQuestion}));
    Values expected = shown;
    // The serial number is shown but not written, so it is the only page value missing from the
    // device afterwards.
    expected.erase(CCornoDlg::IDC_SERIAL);
    EXPECT_EQ(product->parameters(), (sim::ParameterStoreProduct::Parameters(expected.begin(), expected.end())));
    const auto frames = product->frames();
    EXPECT_EQ(ShortCommands(frames), (std::vector<int>{27, 23, 1, 0}));
    EXPECT_EQ(frames.back().code, 0);
    const auto written = ParamIds(frames, 0x90);
    EXPECT_EQ(written.size(), expected.size());
    // Each SMS value goes out exactly once under its wire id 0xFDEC..0xFDFB and never under its
    // control id 1395..1410.
    for (std::uint16_t id = 0xFDEC; id <= 0xFDFB; ++id)
        EXPECT_EQ(std::count(written.begin(), written.end(), id), 1) << id;
    for (int id = 1395; id <= 1410; ++id) EXPECT_EQ(std::count(written.begin(), written.end(), id), 0) << id;
    EXPECT_EQ(Dlg(CCornoDlg::IDC_STATUS_TEXT), "Done");

    // No: nothing goes out.
    product->clearLog();
    // Answering no makes Write return false before any frame is sent.
    fe.queueAnswer(ui::IDNO);
    EXPECT_FALSE(page.Write());
    EXPECT_TRUE(product->frames().empty());
}

// Each case resets the log, faults, identity, records and status text, then arranges one failure.
// Every case must end with one error box, the LED idle, the port closed and the window enabled.
TEST_F(CornoPage, FailuresEndAsThePageSays) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool write;
        std::string message;
        std::vector<int> commands;  // short commands the device heard
        bool transferred;           // parameter frames went out
    };
    const std::vector<Case> cases = {
        {"another product", [this] { product->setIdentity(11, 3); }, false, CCornoDlg::kNotCorno, {27}, false},
        {"no answer", [this] { device.addFault(sim::Fault::parse("silent")); }, false,
         CCornoDlg::kConnectionFailed, {27}, false},
        {"no version", [this] { FaultAt("silent", 2); }, true,
         "Serial port timeout", {27, 23}, false},
        // Frame 10 is the seventh parameter: the transfer stops there and
        // programming is not ended.
        {"silent mid-read", [this] { FaultAt("silent", 10); }, false,
         "Timeout in waitRead!", {27, 23, 1}, true},
        {"bad checksum mid-write", [this] { FaultAt("bad-checksum", 10); }, true,
         "Checksum error in waitRead!", {27, 23, 1}, true},
        {"unplugged mid-write", [this] { FaultAt("hangup", 10); }, true,
         "", {27, 23, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        product->clearLog();
        device.clearFaults();
        // Restores the identity that the first case changes to another product's.
        product->setIdentity(sim::VirtualCorno::kDeviceType, sim::VirtualCorno::kHardwareRevision);
        fe.clearRecords();
        // Clears the status text so the check below can tell whether FinishTransfer wrote Done.
        page.SetDlgItemText(CCornoDlg::IDC_STATUS_TEXT, "");
        c.arrange();

        if (c.write) fe.queueAnswer(ui::IDYES);
        EXPECT_FALSE(c.write ? page.Write() : page.Read());

        std::vector<std::string> boxes = BoxTexts();
        // A write's first box is its question, so only the error box after it is compared.
        if (c.write) boxes.erase(boxes.begin());
        ASSERT_EQ(boxes.size(), 1u);
        // The hangup case has no fixed text, so only the box count is checked for it.
        if (!c.message.empty()) {
            EXPECT_EQ(boxes[0], c.message);
        }
        EXPECT_EQ(ShortCommands(product->frames()), c.commands);
        // Parameter frames use code 0x90 on a write and 0x91 on a read.
        EXPECT_EQ(!ParamIds(product->frames(), c.write ? 0x90 : 0x91).empty(), c.transferred);
        // A transfer that started ends through FinishTransfer; a failed
        // identification leaves the page as it was.
        EXPECT_EQ(Dlg(CCornoDlg::IDC_STATUS_TEXT), c.transferred ? "Done" : "");
        EXPECT_EQ(Led(page, CCornoDlg::IDC_STATUS_LED), CCornoDlg::kLedIdle);
        EXPECT_FALSE(page.IsPortOpen());
        EXPECT_TRUE(page.IsWindowEnabled());
        if (std::string(c.name) == "unplugged mid-write") break;  // the device is gone
    }
}

TEST_F(CornoPage, ALinkErrorKeepsWhatWasTransferred) {
    LoadDevice(DistinctValues());
    // After a Read, SetDefault makes every page value differ from the device's, so each parameter
    // shows whether it was written.
    ASSERT_TRUE(page.Read());
    page.SetDefault();
    product->clearLog();
    // The answer to the seventh value is lost; the device has taken it.
    FaultAt("silent", 10);
    fe.queueAnswer(ui::IDYES);
    EXPECT_FALSE(page.Write());

    const auto written = ParamIds(product->frames(), 0x90);
    // Frames 1 to 3 are the short commands 27, 23 and 1, so frame 10 is the seventh parameter. Its
    // answer is lost, but the device heard it, so seven are counted.
    ASSERT_EQ(written.size(), 7u);
    const Values shown = PageValues(), before = DistinctValues();
    // The seven written values are the page's. Every other parameter keeps the value the device
    // held before.
    for (std::uint16_t id : written) EXPECT_EQ(product->get(id), shown.at(id)) << id;
    for (auto& [id, control] : Controls()) {
        if (std::find(written.begin(), written.end(), id) == written.end()) {
            EXPECT_EQ(product->get(id), before.at(id)) << id;
        }
    }
    // No end command 0 follows, so the device stays in programming.
    EXPECT_EQ(ShortCommands(product->frames()), (std::vector<int>{27, 23, 1}));
    EXPECT_TRUE(product->programming());
}

TEST_F(CornoPage, PortThatCannotBeOpenedSendsNothing) {
    // A path that does not exist makes opening fail before any frame is sent.
    CDialogP_VK::SetPortOverride((dir.path() / "no-such-port").string());
    EXPECT_FALSE(page.Read());
    ASSERT_EQ(fe.messageBoxes().size(), 1u);
    // rfind at position 0 checks that the text starts with this prefix; whatever follows is not
    // fixed here.
    EXPECT_EQ(fe.messageBoxes()[0].request.text.rfind("Could not open serial port!", 0), 0u);
    EXPECT_TRUE(product->frames().empty());
    EXPECT_TRUE(page.IsWindowEnabled());
}

TEST_F(CornoPage, SetDefaultReturnsBothPagesToTheirStartValues) {
    LoadDevice(DistinctValues());
    ASSERT_TRUE(page.Read());
    ASSERT_NE(PageValues(), startValues);
    // The click restores both pages, including the SMS page's message fields, and applies the
    // enabling rules to the restored values.
    page.Click(CCornoDlg::IDC_SET_DEFAULT);
    EXPECT_EQ(PageValues(), startValues);
    EXPECT_EQ(page.GetDlgItemText(CCornoDlg::IDC_PIN), "5829");
    EXPECT_EQ(page.GetDlgItemText(CCornoDlg::IDC_CALL_TYPE[0]), "VOICE");
    EXPECT_EQ(page.GetDlgItemText(CCornoDlg::IDC_ALARM_TYPE[5]), "26");
    EXPECT_EQ(page.GetSmsPage().Message(0).GetWindowText(), "");
    // The enabling rules follow the restored values.
    EXPECT_FALSE(page.GetDlgItem(CCornoDlg::IDC_ALARM_TYPE[0])->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(CCornoDlg::IDC_PIN)->IsWindowEnabled());
    EXPECT_EQ(Led(page, CCornoDlg::IDC_SMS_LED), CCornoDlg::kLedSmsNotSet);
}

TEST_F(CornoPage, SaveAndOpenRoundTripBothPages) {
    LoadDevice(DistinctValues());
    ASSERT_TRUE(page.Read());
    const Values read = PageValues();
    const std::string file = (dir.path() / "unit.vco").string();
    fe.queueFileName(file);
    // Saving through the button takes its file name from the queued file dialog answer and shows
    // it as the title.
    page.Click(CCornoDlg::IDC_SAVE_FILE);
    EXPECT_EQ(fe.title(), file);
    ASSERT_EQ(fe.fileDialogs().size(), 1u);
    EXPECT_EQ(fe.fileDialogs()[0].request.filter, "Vokara Corno files (*.vco)|*.vco|All Files (*.*)|*.*||");

    // The page's controls as control records, the SMS page's as one named
    // object whose ids carry the base 0x0BB8.
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
    // The first four bytes of the file are skipped before the records are read.
    framework::RecordReader reader(std::span<const std::uint8_t>(bytes).subspan(4), 1);
    std::set<std::uint32_t> pageIds, smsIds;
    std::vector<std::string> objects;
    while (auto r = reader.Next()) {
        // Each control record's payload starts with its 32-bit control id.
        if (r->type == framework::kControlRecord) pageIds.insert(framework::ReadU32(r->payload.data()));
        if (r->type != framework::kNamedObjectRecord) continue;
        // A named object's payload starts with its name as a C string. Its own records follow
        // after kNameFieldSize bytes.
        objects.emplace_back(reinterpret_cast<const char*>(r->payload.data()));
        framework::RecordReader inner(r->payload.subspan(framework::kNameFieldSize), 0);
        while (auto c = inner.Next()) smsIds.insert(framework::ReadU32(c->payload.data()));
    }
    EXPECT_EQ(objects, (std::vector<std::string>{"SMS Data"}));
    // One control record is written per registered control of the page.
    EXPECT_EQ(pageIds.size(), static_cast<std::size_t>(page.GetRegisteredCount()));
    std::set<std::uint32_t> expectedSms;
    // SMS ids are stored as 0x0BB8 plus the control id, so 1395 becomes 4395.
    for (int id = 1395; id <= 1410; ++id) expectedSms.insert(0x0BB8 + id);
    EXPECT_EQ(smsIds, expectedSms);

    // Resetting first and then opening a copy under another name shows that the values come from
    // the file opened and that the title follows it.
    page.SetDefault();
    const std::string copy = (dir.path() / "copy.vco").string();
    std::filesystem::copy_file(file, copy);
    fe.queueFileName(copy);
    page.Click(CCornoDlg::IDC_OPEN_FILE);
    EXPECT_EQ(PageValues(), read);
    EXPECT_EQ(fe.title(), copy);
    EXPECT_TRUE(fe.messageBoxes().empty());
    // The rules follow what was opened: CPC on the first number enables its alarm type.
    EXPECT_TRUE(page.GetDlgItem(CCornoDlg::IDC_ALARM_TYPE[0])->IsWindowEnabled());
    EXPECT_EQ(Led(page, CCornoDlg::IDC_SMS_LED), CCornoDlg::kLedSmsSet);
}

// The cases run in order on one page, each starting from the state the previous ones left. Only
// the listed controls are checked.
TEST_F(CornoPage, EnablingRules) {
    using C = CCornoDlg;
    struct Case {
        const char* name;
        std::function<void(CCornoDlg&)> act;
        std::vector<int> enabled, disabled;
    };
    static constexpr C::InputIds in1 = C::kInput[0], in2 = C::kInput[1];
    const std::vector<int> advanced = {C::IDC_PIN, C::IDC_UNIT, C::IDC_REDIAL, C::IDC_AUTO_ANSWER, C::IDC_TEST_DAYS,
                                       C::IDC_ALARM_DELAY, C::IDC_OUTPUT_STANDARD, C::IDC_OUTPUT_EN8170,
                                       C::IDC_OUTPUT_DTMF, in1.function, in1.contactNo, in1.contactNc, in2.function,
                                       in2.contactNo, in2.contactNc};
    // An input's LMS fields are on while its function is LMS (index 2) and advanced is on; the
    // cases turn them off when either changes.
    const std::vector<int> lms1 = {in1.lmsCode, in1.value, in1.unitMin, in1.unitSec, in1.unitCounts};
    const std::vector<int> lms2 = {in2.lmsCode, in2.value, in2.unitMin, in2.unitSec, in2.unitCounts};
    // These stay enabled when advanced is switched off.
    const std::vector<int> unaffected = {C::IDC_RECEIPT, C::IDC_BREAK_ON_NEW, C::IDC_RESET_ACTIVE};
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Switching advanced back on re-enables input 1's LMS fields, because input 1 is still on LMS,
    // while input 2's stay off. CPC is index 1 on the LMS number and index 3 on the fourth number.
    const std::vector<Case> cases = {
        {"at start", [](C&) {}, join(advanced, unaffected),
         join(join({C::IDC_ALARM_TYPE[0], C::IDC_ALARM_TYPE[4], C::IDC_ALARM_TYPE[5]}, lms1), lms2)},
        {"CPC on the LMS number", [](C& p) { p.SelectItem(C::IDC_CALL_TYPE[4], 1); }, {C::IDC_ALARM_TYPE[4]},
         {C::IDC_ALARM_TYPE[5]}},
        {"P100 on the LMS number again", [](C& p) { p.SelectItem(C::IDC_CALL_TYPE[4], 0); }, {},
         {C::IDC_ALARM_TYPE[4]}},
        {"CPC on the fourth number", [](C& p) { p.SelectItem(C::IDC_CALL_TYPE[3], 3); }, {C::IDC_ALARM_TYPE[3]},
         {C::IDC_ALARM_TYPE[2]}},
        {"Q23 on the fourth number", [](C& p) { p.SelectItem(C::IDC_CALL_TYPE[3], 2); }, {}, {C::IDC_ALARM_TYPE[3]}},
        {"input 2 on LMS", [](C& p) { p.SelectItem(in2.function, 2); }, lms2, lms1},
        {"input 2 on Filter", [](C& p) { p.SelectItem(in2.function, 1); }, {}, lms2},
        {"input 1 on LMS", [](C& p) { p.SelectItem(in1.function, 2); }, lms1, lms2},
        {"advanced off", [](C& p) { p.Click(C::IDC_ADVANCED); }, unaffected, join(advanced, lms1)},
        {"advanced on", [](C& p) { p.Click(C::IDC_ADVANCED); }, join(advanced, lms1), lms2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(page);
        for (int id : c.enabled) EXPECT_TRUE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        for (int id : c.disabled) EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
    }
}

// Each step opens the SMS page with the button, edits it and closes it with Done. The checks come
// after fe.runPosted(), which runs the work that Done posted.
TEST_F(CornoPage, SmsPageOverTheWindowUntilDone) {
    CCornoSmsDataDlg& sms = page.GetSmsPage();
    EXPECT_EQ(sms.GetWindowText(), "SMS Messages");
    EXPECT_FALSE(sms.IsWindowVisible());
    EXPECT_EQ(Led(page, CCornoDlg::IDC_SMS_LED), CCornoDlg::kLedSmsNotSet);

    struct Step {
        const char* name;
        std::function<void()> edit;
        int led;
    };
    // The steps build on each other. Filling 1395, which belongs to another event, leaves the LED
    // unset; filling 1401, which belongs to message 1402, sets it; emptying the message unsets it
    // again.
    const std::vector<Step> steps = {
        {"a message without destination", [&] { sms.TypeText(1402, "Test call"); }, CCornoDlg::kLedSmsNotSet},
        {"a destination of another event", [&] { sms.TypeText(1395, "0612"); }, CCornoDlg::kLedSmsNotSet},
        {"the third destination of that message", [&] { sms.TypeText(1401, "0613"); }, CCornoDlg::kLedSmsSet},
        {"message emptied", [&] { sms.SetDlgItemText(1402, ""); }, CCornoDlg::kLedSmsNotSet},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        page.Click(CCornoDlg::IDC_SMS);
        EXPECT_TRUE(sms.IsWindowVisible());
        EXPECT_FALSE(main.IsWindowEnabled());
        // Opening puts the focus on the first destination, 1395.
        EXPECT_EQ(sms.GetFocus(), sms.GetDlgItem(1395));
        s.edit();
        sms.Click(CCornoSmsDataDlg::IDC_DONE);
        fe.runPosted();
        EXPECT_FALSE(sms.IsWindowVisible());
        EXPECT_TRUE(main.IsWindowEnabled());
        EXPECT_EQ(Led(page, CCornoDlg::IDC_SMS_LED), s.led);
    }
    // Escape ends it the same way: the window must not stay disabled.
    page.Click(CCornoDlg::IDC_SMS);
    // Escape closes the page as Done does; the page is hidden but stays created.
    sms.KeyDown(ui::Key::Escape);
    fe.runPosted();
    EXPECT_FALSE(sms.IsWindowVisible());
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_TRUE(sms.IsCreated());
}

TEST_F(CornoPage, FieldsKeepTheirLimits) {
    CCornoSmsDataDlg& sms = page.GetSmsPage();
    // A message longer than 128 characters (from a file or a device) is cut
    // when the field loses the focus; typing stops at 128.
    sms.SetDlgItemText(1398, std::string(200, 'x'));
    // Moving the focus into 1398 and out again triggers the cut to 128.
    sms.SetFocus(1398);
    sms.SetFocus(1395);
    EXPECT_EQ(sms.GetDlgItemText(1398), std::string(128, 'x'));
    sms.SetDlgItemText(1398, "");
    sms.TypeText(1398, std::string(130, 'y'));
    EXPECT_EQ(sms.GetDlgItemText(1398).size(), 128u);
    // Destination fields keep only digits and '*'.
    sms.TypeText(1395, "12#*ab34");
    EXPECT_EQ(sms.GetDlgItemText(1395), "12*34");

    struct Case {
        int id;
        std::string typed, shown;
    };
    // Each value is typed into an emptied field and then the focus moves away. The number drops
    // '-' and stops at 16 characters, redial is held to 2..50, and the PIN is padded to four
    // digits and the LMS code's number to three.
    const std::vector<Case> cases = {
        {CCornoDlg::IDC_NUMBER[0], "0800-1234*567890123", "08001234*5678901"},
        {CCornoDlg::IDC_ALARM_TYPE[0], "123", "12"},
        {CCornoDlg::IDC_UNIT, "12", "1"},
        {CCornoDlg::IDC_REDIAL, "1", "2"},   // below the minimum
        {CCornoDlg::IDC_REDIAL, "77", "50"},
        {CCornoDlg::IDC_AUTO_ANSWER, "20", "16"},
        {CCornoDlg::IDC_ALARM_DELAY, "99", "60"},
        {CCornoDlg::IDC_PIN, "12", "0012"},
        {CCornoDlg::IDC_P100_ID, "123456789", "12345678"},
        {CCornoDlg::IDC_CPC_ID, "1234567", "123456"},
        {CCornoDlg::IDC_Q23_ID, "", ""},  // may stay empty
        {CCornoDlg::kInput[0].lmsCode, "b12", "b012"},
    };
    // CPC on the first number and LMS on input 1 enable the alarm type and LMS code fields that
    // the cases type into.
    page.SelectItem(CCornoDlg::IDC_CALL_TYPE[0], 3);
    page.SelectItem(CCornoDlg::kInput[0].function, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        page.SetDlgItemText(c.id, "");
        page.TypeText(c.id, c.typed);
        // Moving the focus to another field applies the limits to the one just typed into.
        page.SetFocus(CCornoDlg::IDC_NUMBER[1]);
        EXPECT_EQ(page.GetDlgItemText(c.id), c.shown);
    }
    // The serial number field is marked not to be sent, which matches its absence from the write.
    EXPECT_FALSE(page.Item<CEditDv>(CCornoDlg::IDC_SERIAL).m_bSend);
}

}  // namespace
