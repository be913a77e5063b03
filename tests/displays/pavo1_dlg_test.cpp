// The Pavo1 page against the virtual Pavo1, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "displays/display_settings.h"
#include "displays/pavo1_dlg.h"
#include "displays/pavo1_settings.h"
#include "displays/virtual_pavo1.h"
#include "framework/record_reader.h"
#include "framework/record_writer.h"
#include "sim/fault.h"
#include "sim/virtual_device.h"
#include "support/page_fixture.h"
#include "ui/headless_front_end.h"
#include "ui/list_view.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Dlg = CPavo1Dlg;

// The page against the twin (testsupport::PageFixture). The page's own
// controls, as the conformance set compares them, live in display memory:
// the flags byte and the two bus address bytes.
class Pavo1Page : public testsupport::PageFixture<CPavo1Dlg, sim::VirtualPavo1> {
protected:
    // Each test gets a fresh twin built from this variant and firmware; Pavo1KBusPage passes its
    // own pair, and the other fixtures take variant 0 with the twin's default firmware.
    explicit Pavo1Page(std::uint8_t variant = 0, std::uint16_t firmware = sim::VirtualPavo1::kDefaultFirmware)
        : PageFixture(std::make_shared<sim::VirtualPavo1>(variant, firmware)) {}

    // Reads the flags byte once and turns each of the three check boxes into 1 or 0 by its bit.
    // Each bus address byte is first written as decimal text and then encoded through the matching
    // Pavo1Settings row, so a byte of 12 is encoded from the text "12", as the page's edit box
    // would give it.
    testsupport::Values DeviceValues() override {
        const std::uint8_t flags = product->byte(pavo::kAddrFlags);
        auto flag = [flags](std::uint8_t bit) { return testsupport::Word((flags & bit) ? 1 : 0); };
        auto number = [this](int id, std::uint16_t address) {
            return setting_bytes::Encode(*Row(id), std::to_string(product->byte(address)));
        };
        return {{Dlg::IDC_BLINK, flag(pavo::kFlagBlinkInput)},
                {Dlg::IDC_TETRIS, flag(pavo::kFlagTetrisMode)},
                {Dlg::IDC_KBUS, flag(pavo::kFlagKBusAdvanced)},
                {Dlg::IDC_BUS_HIGH, number(Dlg::IDC_BUS_HIGH, pavo1::kAddrBusHigh)},
                {Dlg::IDC_BUS_LOW, number(Dlg::IDC_BUS_LOW, pavo1::kAddrBusLow)}};
    }
    // An erased display memory.
    void ClearDevice() override {
        // Writes 0xFF to every address below kMemorySize, one byte at a time.
        for (std::uint16_t a = 0; a < sim::VirtualDisplay::kMemorySize; ++a) product->setByte(a, 0xFF);
    }
    // The default is the page's own cleared state; the device is not touched here.
    void SetDefault() override { page.Clear(); }
    // Linear search of Pavo1Settings that returns the first row with this id, or nullptr when
    // there is none.
    static const SettingRow* Row(int id) {
        for (const SettingRow& row : Pavo1Settings())
            if (row.id == id) return &row;
        return nullptr;
    }

    // A fresh display of this identity and firmware on the line.
    void Attach(std::uint8_t variant, std::uint16_t firmware) {
        // The identification word puts the model in the high byte and the variant in the low byte,
        // so variant 3 gives low byte 0x03. The log is cleared last, so frames() afterwards holds
        // only what the next page action sends.
        product->setIdentification(static_cast<std::uint16_t>(pavo1::kModel << 8 | variant));
        product->setFirmware(firmware);
        product->loadFactoryMemory();
        product->clearLog();
    }
    // Naming this helper Dlg does not hide the alias in Dlg::IDC_…, because C++ looks up a name
    // that comes before :: only among types and namespaces.
    std::string Dlg(int id) const { return page.GetDlgItemText(id); }
    // Column 1 of the floor list holds the name; the row index is the floor number.
    std::string Floor(int row) const { return page.Item<ui::ListView>(Dlg::IDC_FLOOR_LIST).GetItemText(row, 1); }
    // Codes of the logged frames, in the order the twin heard them.
    std::vector<int> ShortCommands() const {
        std::vector<int> codes;
        for (const auto& f : product->frames()) codes.push_back(f.code);
        return codes;
    }
    std::string File(const char* name) const { return (dir.path() / name).string(); }
    // Binary mode keeps every byte as stored; the whole stream is read into one vector.
    static Bytes ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes{std::istreambuf_iterator<char>(in), {}};
    }
    // Truncates any existing file and writes the bytes unchanged.
    static void WriteFile(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Change stores the name and then moves the selection to the next row (see
    // ChangeStoresTheNameAndMovesOn). Each call therefore clears the selection and selects its own
    // floor before typing and clicking.
    void Rename(int floor, const std::string& name) {
        page.Item<ui::ListView>(Dlg::IDC_FLOOR_LIST).ClearSelection();
        page.SelectFloor(floor);
        page.SetDlgItemText(Dlg::IDC_FLOOR_NAME, name);
        page.Click(Dlg::IDC_CHANGE);
    }
};

// Adds the shared conformance tests for this fixture, which use the DeviceValues, ClearDevice and
// SetDefault overrides above.
VOKARA_PAGE_CONFORMANCE(Pavo1Page)

// --- Reading and writing -------------------------------------------------------------------

TEST_F(Pavo1Page, ReadsEveryFirmwareGeneration) {
    // The expected version text is the high byte of the firmware, a point, then the low byte in
    // decimal: 0x0128 gives 1.40 and 0x0214 gives 2.20. Variants 1 and 3 send one more 0x25 during
    // identification.
    const struct {
        std::uint8_t variant;
        std::uint16_t firmware;
        const char* version;
        std::vector<int> identification;  // the commands before the transfer
    } cases[] = {
        {0, 0x0128, "SW version: 1.40", {0x26, 0x25}},
        {1, 0x0146, "SW version: 1.70", {0x26, 0x25, 0x25}},
        {0, 0x0209, "SW version: 2.09", {0x26, 0x25}},
        {3, 0x0214, "SW version: 2.20", {0x26, 0x25, 0x25}},
    };
    // The twin's factory settings are the reference for all 64 floor names read back.
    const DisplaySettings factory = sim::VirtualPavo1::factorySettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Attach(c.variant, c.firmware);
        // Clearing the page before each read makes every checked control depend on this read
        // alone.
        page.Clear();
        page.Click(Dlg::IDC_READ);
        // gtest builds the streamed text only when the expectation fails, so front() is reached
        // only when a box exists.
        EXPECT_TRUE(fe.messageBoxes().empty()) << BoxTexts().front();
        for (int f = 0; f < 64; ++f) EXPECT_EQ(Floor(f), factory.floorNames[f]) << f;
        EXPECT_EQ(Dlg(Dlg::IDC_TEXT[0]), "OUT OF ORDER");
        EXPECT_EQ(Dlg(Dlg::IDC_TEXT[1]), "FIRE - CALL 112!");
        EXPECT_EQ(Dlg(Dlg::IDC_TEXT[2]), "MAX. 8 PERSONS");
        // 12 and 34 come from the twin's factory memory, as loaded by Attach.
        EXPECT_EQ(Dlg(Dlg::IDC_BUS_HIGH), "12");
        EXPECT_EQ(Dlg(Dlg::IDC_BUS_LOW), "34");
        EXPECT_EQ(Dlg(Dlg::IDC_SW_VERSION), c.version);
        EXPECT_EQ(Dlg(Dlg::IDC_STATUS_TEXT), "Done");
        EXPECT_EQ(page.Item<CStaticLED>(Dlg::IDC_STATUS_LED).GetState(), CStaticLED::kIdle);
        EXPECT_FALSE(page.IsPortOpen());

        // Keeps the identification frames plus one and compares them with the identification plus
        // 0x21, the first transfer command. If fewer frames arrived, resize pads with zeros and
        // the comparison fails.
        std::vector<int> commands = ShortCommands();
        commands.resize(c.identification.size() + 1);
        std::vector<int> expected = c.identification;
        expected.push_back(0x21);
        EXPECT_EQ(commands, expected);
        const auto all = ShortCommands();
        // Guards the end() - 4 arithmetic on the next line.
        ASSERT_GE(all.size(), 4u);
        // After the display data: the feature bits, both bus addresses, the version.
        EXPECT_EQ(std::vector<int>(all.end() - 4, all.end()), (std::vector<int>{0x26, 0x22, 0x22, 0x25}));
        // Empties the front end's records, so the next case's empty-box check sees only its own
        // read.
        fe.clearRecords();
    }
}

// The same edits are written to three firmware generations; each loop attaches a fresh twin with
// factory memory.
TEST_F(Pavo1Page, WritesWhatThePageShows) {
    for (std::uint16_t firmware : {0x0128, 0x0146, 0x0214}) {
        SCOPED_TRACE(firmware);
        Attach(0, firmware);
        page.Clear();
        // Lower case is stored in capitals, as floorNames[0] == "E" below shows.
        Rename(0, "e");
        Rename(20, "\xc5X");
        page.SetDlgItemText(Dlg::IDC_TEXT[3], "LIFT 2 OK");
        // Selects Gray within the radio group that runs from IDC_BINARY to IDC_ONE_PER_FLOOR; the
        // device stores this choice as 1 at address 62.
        page.CheckRadioButton(Dlg::IDC_BINARY, Dlg::IDC_ONE_PER_FLOOR, Dlg::IDC_GRAY);
        page.Click(Dlg::IDC_KBUS);
        page.SetDlgItemText(Dlg::IDC_BUS_HIGH, "7");
        page.SetDlgItemText(Dlg::IDC_BUS_LOW, "99");
        // Answers the single "Write data to Pavo1 now?" question with OK, so the write goes ahead.
        fe.queueAnswer(ui::IDOK);
        page.Click(Dlg::IDC_WRITE);
        EXPECT_TRUE(fe.messageBoxes().size() == 1) << BoxTexts().back();
        EXPECT_EQ(fe.messageBoxes()[0].request.text, "Write data to Pavo1 now?");

        // What the display holds reads back as the page showed it.
        CPavoCodec codec(*CPavoCodec::ForFirmware(firmware));
        // Device addresses 100 to 227 hold the floor names and are copied to codec offsets 8 to
        // 135, where LoadFrom decodes them. Only the names are compared from this copy.
        for (std::size_t i = 0; i < 128; ++i) codec.Data()[8 + i] = product->byte(static_cast<std::uint16_t>(100 + i));
        const DisplaySettings names = DisplaySettings::LoadFrom(codec);
        EXPECT_EQ(names.floorNames[0], "E");
        EXPECT_EQ(names.floorNames[20], "\xc5X");
        EXPECT_EQ(names.floorNames[15], "15");
        EXPECT_EQ(product->byte(62), 1) << "Gray code";
        EXPECT_EQ(product->byte(64), pavo::kFlagKBusAdvanced) << "flags";
        // The page's default names run from floor 0 to floor 15, so the top floor written is 15.
        EXPECT_EQ(product->byte(60), 15) << "top floor";
        // Text k starts at 432 + 32 * k. In "LIFT 2 OK", 'L' is at offset 0 and '2' at offset 5,
        // and offset 9 follows the nine characters and holds 0.
        EXPECT_EQ(product->byte(432 + 3 * 32), codec.EncodeTextChar('L'));
        EXPECT_EQ(product->byte(432 + 3 * 32 + 5), codec.EncodeTextChar('2'));
        EXPECT_EQ(product->byte(432 + 3 * 32 + 9), 0);
        EXPECT_EQ(product->byte(96), 7);
        EXPECT_EQ(product->byte(97), 63) << "bus addresses stop at 63";
        EXPECT_EQ(Dlg(Dlg::IDC_STATUS_TEXT), "Done");
        fe.clearRecords();
    }
}

// Cancel is queued before the click, so the question is answered before any port is opened.
TEST_F(Pavo1Page, CancellingTheWriteQuestionSendsNothing) {
    fe.queueAnswer(ui::IDCANCEL);
    page.Click(Dlg::IDC_WRITE);
    EXPECT_TRUE(product->frames().empty());
    EXPECT_FALSE(page.IsPortOpen());
}

// Identifications 0x0202 and 0x0300 are refused after the first frame. In the 0x0300 firmware
// case, identification and version take two frames before the page gives up.
TEST_F(Pavo1Page, RefusesWhatIsNoPavo1OrTooNew) {
    const struct {
        std::uint16_t identification;
        std::uint16_t firmware;
        const char* fault;
        std::string text;
        std::size_t frames;  // heard before the page gave up
    } cases[] = {
        {0x0202, 0x0214, nullptr, "Device attached is NOT Pavo1", 1},
        {0x0300, 0x0214, nullptr, "Device attached is NOT Pavo1", 1},
        {0x0200, 0x0214, "wrong-code@1", "No Pavo1 detected\nInvalid response from device", 1},
        {0x0200, 0x0214, "silent@1", "No Pavo1 detected\nSerial port timeout", 1},
        // The version query of variants 1 and 3 fails like the identification.
        {0x0203, 0x0214, "wrong-code@2", "No Pavo1 detected\nInvalid response from device", 2},
        {0x0200, 0x0300, nullptr, "This PC-Software is too old!", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        product->setIdentification(c.identification);
        product->setFirmware(c.firmware);
        product->clearLog();
        device.clearFaults();
        if (c.fault) {
            // framesHeard keeps counting across cases, so the parsed frame number is shifted to
            // mean the n-th frame of this read. Setting last to first limits the fault to that one
            // frame.
            sim::Fault f = sim::Fault::parse(c.fault);
            f.first += device.stats().framesHeard;
            f.last = f.first;
            device.addFault(f);
        }
        EXPECT_FALSE(page.ReadDevice());
        ASSERT_EQ(fe.messageBoxes().size(), 1u);
        // rfind(text, 0) == 0 checks only the prefix, so the box may add more text after it.
        EXPECT_EQ(fe.messageBoxes()[0].request.text.rfind(c.text, 0), 0u) << fe.messageBoxes()[0].request.text;
        EXPECT_EQ(product->frames().size(), c.frames);
        EXPECT_FALSE(page.IsPortOpen());
        // The page's window is enabled again after a refused read.
        EXPECT_TRUE(page.IsWindowEnabled());
        fe.clearRecords();
    }
}

TEST_F(Pavo1Page, APortThatCannotBeOpenedSendsNothing) {
    // The path lies inside the test's own directory and is never created, so opening the port
    // fails before any frame is sent.
    CDialogP_VK::SetPortOverride((dir.path() / "no-such-port").string());
    EXPECT_FALSE(page.ReadDevice());
    ASSERT_EQ(fe.messageBoxes().size(), 1u);
    EXPECT_EQ(fe.messageBoxes()[0].request.text.rfind("Could not open serial port!", 0), 0u);
    EXPECT_TRUE(product->frames().empty());
    EXPECT_TRUE(page.IsWindowEnabled());
}

class Pavo1KBusPage : public Pavo1Page {
protected:
    Pavo1KBusPage() : Pavo1Page(pavo1::kVariantKBus, 0x0146) {}
};

// Outside advanced mode, a chime byte of 4 shows as IN CAR and the bus address is disabled. With
// the advanced flag set, the same byte 4 shows as floor 03 and the bus address is enabled.
TEST_F(Pavo1KBusPage, AKBusDisplayOutsideAdvancedModeChimesInTheCar) {
    product->setByte(pavo::kAddrArrivalChime, 4);
    ASSERT_TRUE(page.ReadDevice());
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_TEXT), "IN CAR");
    EXPECT_FALSE(page.GetDlgItem(Dlg::IDC_BUS_HIGH)->IsWindowEnabled());

    product->setByte(pavo::kAddrFlags, pavo::kFlagKBusAdvanced);
    ASSERT_TRUE(page.ReadDevice());
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_TEXT), "03  -  3");
    EXPECT_TRUE(page.IsDlgButtonChecked(Dlg::IDC_KBUS));
    EXPECT_TRUE(page.GetDlgItem(Dlg::IDC_BUS_HIGH)->IsWindowEnabled());
}

TEST_F(Pavo1Page, AFailureMidTransferIsShownAndThePortClosed) {
    // The fresh fixture has heard no frames yet, so the fault hits the 60th frame of this read,
    // which is where the transfer stops.
    sim::Fault f = sim::Fault::parse("bad-checksum@60");
    device.addFault(f);
    EXPECT_FALSE(page.ReadDevice());
    ASSERT_EQ(fe.messageBoxes().size(), 1u);
    // After the failure the progress bar is back at 0, the LED is idle and the status reads Done,
    // just as after a successful read.
    EXPECT_EQ(page.Item<ui::ProgressBar>(Dlg::IDC_PROGRESS).GetPos(), 0);
    EXPECT_EQ(page.Item<CStaticLED>(Dlg::IDC_STATUS_LED).GetState(), CStaticLED::kIdle);
    EXPECT_EQ(Dlg(Dlg::IDC_STATUS_TEXT), "Done");
    EXPECT_EQ(product->frames().size(), 60u);
    EXPECT_FALSE(page.IsPortOpen());
    // Floor 1 still has its default name, so a failed read left the page's values unchanged.
    EXPECT_EQ(Floor(1), "1") << "the page keeps its own values";
}

// --- Files -----------------------------------------------------------------------------

TEST_F(Pavo1Page, SavesAndOpensSettingsFiles) {
    Rename(5, "5");
    Rename(0, "P");
    // Characters the page cannot store are dropped when it saves, so this text comes back as "TEN
    // 10 !".
    page.SetDlgItemText(Dlg::IDC_TEXT[9], "TEN: 10 \xC9?!");
    page.Click(Dlg::IDC_TETRIS);
    page.Click(Dlg::IDC_KBUS);
    const std::string file = File("unit.pv1");
    fe.queueFileName(file);
    page.Click(Dlg::IDC_SAVE_FILE);
    EXPECT_EQ(fe.title(), file);
    EXPECT_EQ(Dlg(Dlg::IDC_TEXT[9]), "TEN 10 !") << "the page shows what was saved";

    // The controls, then the 1349-byte block with codec C's display data at 4.
    const Bytes bytes = ReadFile(file);
    // The first four bytes of the file are skipped, and records are read from there.
    framework::RecordReader reader(std::span<const std::uint8_t>(bytes).subspan(4), 1);
    std::vector<std::uint32_t> controls;
    Bytes block;
    while (auto r = reader.Next()) {
        // Keeps every control record's value and the payload of the last page data record.
        if (r->type == framework::kControlRecord) controls.push_back(framework::ReadU32(r->payload.data()));
        if (r->type == framework::kPageDataRecord) block.assign(r->payload.begin(), r->payload.end());
    }
    EXPECT_EQ(controls.size(), 5u);
    ASSERT_EQ(block.size(), 1349u);
    // The display data starts at block offset 4, floor names start at data offset 8 and each floor
    // takes two bytes. Floor 5 is therefore at 4 + 8 + 2 * 5 = 22, with a space code before the
    // digit 5.
    EXPECT_EQ(block[4 + 8 + 10], 0x31) << "floor 5: the space code of codec C";
    EXPECT_EQ(block[4 + 8 + 11], 0x05);
    // In the file's display data the flags byte is at offset 460.
    EXPECT_EQ(block[4 + 460], pavo::kFlagKBusAdvanced | pavo::kFlagTetrisMode);

    // Clear empties floor 0 and unchecks K-bus, so the open below has to restore both.
    page.Click(Dlg::IDC_CLEAR);
    EXPECT_EQ(Floor(0), "");
    EXPECT_FALSE(page.IsDlgButtonChecked(Dlg::IDC_KBUS));
    fe.queueFileName(file);
    page.Click(Dlg::IDC_OPEN_FILE);
    EXPECT_TRUE(fe.messageBoxes().empty()) << BoxTexts().front();
    EXPECT_EQ(fe.fileDialogs().back().request.filter, "Pavo1 Files (*.pv1)|*.pv1|All Files (*.*)|*.*||");
    EXPECT_EQ(Floor(0), "P");
    EXPECT_EQ(Floor(5), "5");
    EXPECT_EQ(Dlg(Dlg::IDC_TEXT[9]), "TEN 10 !");
    EXPECT_TRUE(page.IsDlgButtonChecked(Dlg::IDC_TETRIS));
    EXPECT_TRUE(page.IsDlgButtonChecked(Dlg::IDC_KBUS));
}

// Writes the version little-endian into bytes 0 to 3 and the display data after them, then pads
// with zeros or cuts to size. std::max makes the buffer large enough for the copy before resize
// shortens it: with size 300 the data is cut at byte 300.
Bytes DisplayDataFile(std::uint32_t version, const pavo::DisplayData& data, std::size_t size) {
    Bytes b(std::max(size, data.size() + 4), 0);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(version >> (8 * i));
    std::copy(data.begin(), data.end(), b.begin() + 4);
    b.resize(size);
    return b;
}

TEST_F(Pavo1Page, OpensDisplayDataFilesUpTo1353Bytes) {
    CPavoCodec codec(CPavoCodec::Variant::C);
    DisplaySettings s;
    s.floorNames[1] = "A";
    s.texts[0] = "FROM FILE";
    s.StoreTo(codec);

    // 1353 bytes: a display data file; 1354: a settings file whose block is read.
    const std::string small = File("small.pv1");
    WriteFile(small, DisplayDataFile(pavo::kFileVersion, codec.Data(), 1353));
    EXPECT_FALSE(page.OpenSettings(small).empty());
    EXPECT_EQ(Floor(1), "A");
    EXPECT_EQ(Dlg(Dlg::IDC_TEXT[0]), "FROM FILE");

    // The file is a leading U32 plus one page data record that wraps a 1342-byte block. The 12
    // taken off is that U32 and the record's framing, so the file comes to exactly 1354 bytes.
    framework::RecordWriter settings;
    settings.U32(1);
    s.floorNames[1] = "B";
    s.StoreTo(codec);
    // The block has the same layout as a saved block: a four-byte version word (0 here), then the
    // display data at offset 4.
    const Bytes block = DisplayDataFile(0, codec.Data(), 1354 - 12);
    settings.Record(framework::kPageDataRecord, block.data(), block.size());
    ASSERT_EQ(settings.Data().size(), 1354u);
    const std::string large = File("large.pv1");
    WriteFile(large, settings.Data());
    EXPECT_FALSE(page.OpenSettings(large).empty());
    EXPECT_EQ(Floor(1), "B");
    EXPECT_TRUE(fe.messageBoxes().empty()) << BoxTexts().front();
}

TEST_F(Pavo1Page, AsksBeforeOpeningADisplayDataFileOfAnotherVersion) {
    CPavoCodec codec(CPavoCodec::Variant::C);
    DisplaySettings s;
    s.floorNames[1] = "Q";
    s.StoreTo(codec);
    const std::string file = File("old.pv1");
    // 0x0A0A0000 differs from kFileVersion, so opening this file asks before loading it.
    WriteFile(file, DisplayDataFile(0x0A0A0000, codec.Data(), 468));

    fe.queueAnswer(ui::IDCANCEL);
    // On Cancel, OpenSettings returns an empty path and floor 1 keeps its default name.
    EXPECT_TRUE(page.OpenSettings(file).empty());
    EXPECT_EQ(Floor(1), "1");
    ASSERT_EQ(fe.messageBoxes().size(), 1u);
    EXPECT_EQ(fe.messageBoxes()[0].request.text, pavo::kUnknownFileVersion);

    fe.queueAnswer(ui::IDOK);
    EXPECT_FALSE(page.OpenSettings(file).empty());
    EXPECT_EQ(Floor(1), "Q");

    // Too short to hold the display data: said so, nothing changes.
    const std::string cut = File("cut.pv1");
    WriteFile(cut, DisplayDataFile(pavo::kFileVersion, codec.Data(), 300));
    // Only the box from the cut file is counted below.
    fe.clearRecords();
    EXPECT_TRUE(page.OpenSettings(cut).empty());
    EXPECT_EQ(fe.messageBoxes().size(), 1u);
    EXPECT_EQ(Floor(1), "Q");
}

// --- Editing ---------------------------------------------------------------------------------

TEST_F(Pavo1Page, StartsWithTheDefaultsAndClearsBackToThem) {
    EXPECT_EQ(Floor(0), "");
    EXPECT_EQ(Floor(15), "15");
    EXPECT_EQ(Floor(16), "");
    EXPECT_EQ(Dlg(Dlg::IDC_TEXT[0]), "AVST\xC4NGD");
    EXPECT_EQ(Dlg(Dlg::IDC_TEXT[2]), "\xD6VERLAST");
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_TEXT), "IN CAR");
    EXPECT_TRUE(page.IsDlgButtonChecked(Dlg::IDC_ARROWS));
    EXPECT_TRUE(page.IsDlgButtonChecked(Dlg::IDC_BINARY));
    // 15 floors in binary on inputs 1..4: text 1 on input 5, the signals above.
    EXPECT_EQ(Dlg(Dlg::IDC_INPUT_LABEL[0]), "Inp5");
    EXPECT_EQ(Dlg(Dlg::IDC_INPUT_LABEL[1]), "-");
    EXPECT_EQ(Dlg(Dlg::IDC_ARROWS_LABEL), "Inp6-7");
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_LABEL), "Inp8");

    // Clear restores the defaults: floor 3 gets back its name "3", the chime box is checked again
    // and text 1 is again SERVICE.
    Rename(3, "X");
    page.Click(Dlg::IDC_CHIME);
    page.SetDlgItemText(Dlg::IDC_TEXT[1], "");
    page.Click(Dlg::IDC_CLEAR);
    EXPECT_EQ(Floor(3), "3");
    EXPECT_TRUE(page.IsDlgButtonChecked(Dlg::IDC_CHIME));
    EXPECT_EQ(Dlg(Dlg::IDC_TEXT[1]), "SERVICE");
}

TEST_F(Pavo1Page, ChangeStoresTheNameAndMovesOn) {
    // "?" is dropped and "a" becomes "A". Change on row 63 wraps the selection to row 0.
    Rename(63, "a?|");
    EXPECT_EQ(Floor(63), "A|") << "only the display's characters, in capitals";
    EXPECT_EQ(page.GetSelectedFloor(), 0) << "after the last row comes the first";
    EXPECT_EQ(Dlg(Dlg::IDC_FLOOR_INDEX), "00");

    page.SetDlgItemText(Dlg::IDC_FLOOR_NAME, "-2");
    page.Click(Dlg::IDC_CHANGE);
    EXPECT_EQ(Floor(0), "-2");
    EXPECT_EQ(page.GetSelectedFloor(), 1);
    EXPECT_EQ(Dlg(Dlg::IDC_FLOOR_NAME), "1");
    // The inputs follow the floors: 16 floors need five.
    Rename(16, "16");
    // Naming floor 16 raises the floor count, which takes input 5 for the floor code, so its label
    // becomes "-".
    EXPECT_EQ(Dlg(Dlg::IDC_INPUT_LABEL[0]), "-");
}

TEST_F(Pavo1Page, ArrivalChimeStepsByKeyAndSpin) {
    page.SetFocus(Dlg::IDC_CHIME_TEXT);
    // Down from IN CAR gives floor 00. The first Up goes back to IN CAR, and the second Up gives
    // floor 14.
    EXPECT_TRUE(page.KeyDown(ui::Key::Down));
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_TEXT), "00  -  ");
    EXPECT_TRUE(page.KeyDown(ui::Key::Up));
    EXPECT_TRUE(page.KeyDown(ui::Key::Up));
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_TEXT), "14  -  14") << "below IN CAR the keys wrap to the top floor";
    EXPECT_TRUE(page.KeyDown(ui::Key::Down));
    EXPECT_TRUE(page.KeyDown(ui::Key::Down));
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_TEXT), "00  -  ");

    // The spin reaches one setting more: floor 15, the top floor itself.
    page.StepArrivalChime(1);
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_TEXT), "IN CAR");
    page.StepArrivalChime(1);
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_TEXT), "15  -  15");
    page.StepArrivalChime(-1);
    EXPECT_EQ(Dlg(Dlg::IDC_CHIME_TEXT), "IN CAR");
}

TEST_F(Pavo1Page, ArrowKeysMoveThroughTheFloorList) {
    // Arrow keys in a text box move the floor list, not the text box.
    page.SetFocus(Dlg::IDC_TEXT[0]);
    EXPECT_TRUE(page.KeyDown(ui::Key::Up));
    EXPECT_EQ(page.GetSelectedFloor(), 0) << "not above row 0";
    EXPECT_TRUE(page.KeyDown(ui::Key::Down));
    EXPECT_EQ(page.GetSelectedFloor(), 1);
    EXPECT_EQ(Dlg(Dlg::IDC_FLOOR_NAME), "1");
    EXPECT_EQ(page.GetFocus()->GetDlgCtrlID(), Dlg::IDC_FLOOR_NAME);
}

TEST_F(Pavo1Page, TheTextSpinRotatesTheTenTexts) {
    for (int k = 0; k < 10; ++k) page.SetDlgItemText(Dlg::IDC_TEXT[k], std::string(1, static_cast<char>('A' + k)));
    // -1 moves each text up one place and wraps the first to the end: ABCDEFGHIJ becomes
    // BCDEFGHIJA. Each +1 undoes one step, so two give JABCDEFGHI.
    page.RotateTexts(-1);
    std::string order;
    for (int k = 0; k < 10; ++k) order += Dlg(Dlg::IDC_TEXT[k]);
    EXPECT_EQ(order, "BCDEFGHIJA");
    page.RotateTexts(1);
    page.RotateTexts(1);
    order.clear();
    for (int k = 0; k < 10; ++k) order += Dlg(Dlg::IDC_TEXT[k]);
    EXPECT_EQ(order, "JABCDEFGHI");
}

}  // namespace

namespace {

TEST_F(Pavo1Page, AClickInTheFloorListShowsThatFloor) {
    // Clicking a row fills the index and the name boxes; Change then moves on to row 13.
    ASSERT_TRUE(page.ClickItem(Dlg::IDC_FLOOR_LIST, 12));
    EXPECT_EQ(Dlg(Dlg::IDC_FLOOR_INDEX), "12");
    EXPECT_EQ(Dlg(Dlg::IDC_FLOOR_NAME), "12");
    page.SetDlgItemText(Dlg::IDC_FLOOR_NAME, "G");
    page.Click(Dlg::IDC_CHANGE);
    EXPECT_EQ(Floor(12), "G");
    EXPECT_EQ(Dlg(Dlg::IDC_FLOOR_INDEX), "13");
}

}  // namespace
