// The Pavo2 page against the virtual Pavo2, headless: its display data with
// the flag bits and fixed texts, the sounds of floors and fixed messages in
// the device's sound memory and in settings files, and what its inputs carry.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "displays/pavo2_dlg.h"
#include "displays/pavo2_input_map.h"
#include "displays/virtual_pavo2.h"
#include "sim/fault.h"
#include "sound/sound_page_texts.h"
#include "support/page_fixture.h"
#include "support/pc_clip.h"
#include "support/wav_builder.h"
#include "ui/list_view.h"

namespace {

using Dlg = CPavo2Dlg;
using testsupport::PcClip;
using testsupport::Tone;
// Index entries are looked up from this base by slot number, and every index check below uses it.
constexpr std::uint32_t kIndexBase = pavo2::kDataLimit - 4;

class Pavo2Page : public testsupport::PageFixture<CPavo2Dlg, sim::VirtualPavo2> {
protected:
    // Sound memory starts erased in every test, so only sounds a test places are in the device.
    Pavo2Page() { memory().eraseAll(); }
    // The page moves its settings in the display data, not as parameters.
    testsupport::Values DeviceValues() override { return {}; }
    // Restores the twin's factory display memory; sound memory is left as it is.
    void ClearDevice() override { product->loadFactoryMemory(); }
    std::string Text(int id) const { return page.GetDlgItemText(id); }
    std::string Row(int list, int row, int column) const { return page.Item<ui::ListView>(list).GetItemText(row, column); }
    // Image 1 marks a sound held in the device and image 0 a sound held only on the PC, as the
    // tests below expect.
    int Picture(int list, int row) const { return page.Item<ui::ListView>(list).GetItemImage(row); }
    bool Enabled(int id) const { return page.GetDlgItem(id)->IsWindowEnabled(); }
    std::string File(const char* name) const { return (dir.path() / name).string(); }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (int id : Dlg::IDC_INPUT_LABEL) labels.push_back(Text(id));
        return labels;
    }
    sim::SoundMemory& memory() { return product->memory(); }
    // A sound the device holds, as a write of the store leaves it.
    void PlaceInDevice(std::uint8_t slot, std::uint32_t address, const std::string& name, std::size_t count) {
        // Each slot's tone depends on the slot number, so samples read back show which slot they
        // came from.
        memory().placeSound(kIndexBase, slot, address, 1, 4, name, Tone(count, slot));
    }
    // A WAV file chosen for the slot by a double-click in its list.
    bool ChooseWav(int list, int row, const std::string& name, std::size_t samples) {
        const std::string path = File(name.c_str());
        testsupport::WriteFile(path, testsupport::BuildWav(testsupport::WavOf(8000, 8, Tone(samples))));
        fe.queueFileName(path);
        const int clips = page.GetLiveCount();
        page.DoubleClickItem(list, row);
        return page.GetLiveCount() == clips + 1;
    }
    // Gives an empty string when no box has been shown, so failure messages can always use it.
    std::string LastBox() const { return fe.messageBoxes().empty() ? "" : fe.messageBoxes().back().request.text; }
};

// --- What the inputs carry --------------------------------------------------------------

TEST(Pavo2InputMap, LabelsFollowTheFloorCodeAndTheSignals) {
    using M = Pavo2InputMap;
    // Cases 1 and 2 differ only in the last flag, which changes input 8 from Chime to Trigger.
    // Fifteen floors in binary take 4 inputs; with 12 decimal floors, the 8 inputs less 2 arrows
    // and the chime leave 5 for the floor code.
    struct Case {
        M::Inputs in;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {{M::kBinary, "Binary", 15, true, true, false, false},
         {"input 1 = Binary 1", "input 2 = Binary 2", "input 3 = Binary 3", "input 4 = Binary 4",
          "input 5 - Fixed message 1", "input 6 = Arrow UP", "input 7 = Arrow DN", "input 8 = Chime"}},
        {{M::kBinary, "Binary", 15, true, true, false, true},
         {"input 1 = Binary 1", "input 2 = Binary 2", "input 3 = Binary 3", "input 4 = Binary 4",
          "input 5 - Fixed message 1", "input 6 = Arrow UP", "input 7 = Arrow DN", "input 8 = Trigger"}},
        {{M::kDecimal, "Decimal", 3, false, false, false, false},
         {"input 1 = Decimal 1", "input 2 = Decimal 2", "input 3 = Decimal 3", "input 4 - Fixed message 1",
          "input 5 - Fixed message 2", "input 6 - Fixed message 3", "input 7 - Fixed message 4",
          "input 8 - Fixed message 5"}},
        // 16 floors take five inputs; the blink input the sixth.
        {{M::kGray, "Gray", 16, true, false, true, false},
         {"input 1 = Gray 1", "input 2 = Gray 2", "input 3 = Gray 3", "input 4 = Gray 4", "input 5 = Gray 5",
          "input 6 = Blink", "input 7 = Arrow UP", "input 8 = Arrow DN"}},
        {{M::kBinary, "Binary", 0, false, true, false, false},
         {"input 1 - Fixed message 1", "input 2 - Fixed message 2", "input 3 - Fixed message 3",
          "input 4 - Fixed message 4", "input 5 - Fixed message 5", "input 6 - Fixed message 6",
          "input 7 - Fixed message 7", "input 8 = Chime"}},
        // More floors than inputs: the floor code takes all eight.
        {{M::kDecimal, "Decimal", 12, true, true, false, false},
         {"input 1 = Decimal 1", "input 2 = Decimal 2", "input 3 = Decimal 3", "input 4 = Decimal 4",
          "input 5 = Decimal 5", "input 6 = Arrow UP", "input 7 = Arrow DN", "input 8 = Chime"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labels[0]);
        // The result is compared as a vector, so the count of labels must match as well.
        const auto labels = M::Labels(c.in);
        EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.end()), c.labels);
    }
}

TEST_F(Pavo2Page, TheInputLabelsFollowThePage) {
    EXPECT_EQ(Labels()[4], "input 5 - Fixed message 1");
    EXPECT_EQ(Labels()[7], "input 8 = Chime");
    // In the car with a floor sound, input 8 triggers the floor sounds.
    page.AppendClip(PcClip(9, 1, Tone(10), "two.wav"));
    page.UpdateControls();
    EXPECT_EQ(Labels()[7], "input 8 = Trigger");
    // Input type 2 is Decimal, as the labels show. With the chime turned off by this click, 3
    // decimal floors take inputs 1 to 3, fixed messages fill inputs 4 to 6 and the arrows move to
    // inputs 7 and 8.
    page.SetDlgItemText(Dlg::IDC_FLOORS, "3");
    page.Item<ui::ComboBox>(Dlg::IDC_INPUT_TYPE).SetCurSel(2);
    page.Click(Dlg::IDC_CHIME);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"input 1 = Decimal 1", "input 2 = Decimal 2", "input 3 = Decimal 3",
                                                  "input 4 - Fixed message 1", "input 5 - Fixed message 2",
                                                  "input 6 - Fixed message 3", "input 7 = Arrow UP",
                                                  "input 8 = Arrow DN"}));
}

// --- The display data -----------------------------------------------------------------

TEST_F(Pavo2Page, ChimeTypeAndLargeFontAreFlagBits6And7) {
    const struct {
        int chimeType;
        bool largeFont;
        std::uint8_t flags;
    } cases[] = {{0, false, 0x00}, {1, false, 0x40}, {0, true, 0x80}, {1, true, 0xC0}};
    // After each write both controls are flipped, so the read that follows must set them back from
    // the flags byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        page.Item<ui::ComboBox>(Dlg::IDC_CHIME_TYPE).SetCurSel(c.chimeType);
        page.CheckDlgButton(Dlg::IDC_LARGE_FONT, c.largeFont);
        ASSERT_TRUE(Write()) << LastBox();
        EXPECT_EQ(product->byte(pavo::kAddrFlags) & 0xC0, c.flags);
        EXPECT_EQ(product->byte(pavo::kAddrFlags) & pavo::kFlagInvertedInputs, 0) << "no inverted inputs box here";

        page.Item<ui::ComboBox>(Dlg::IDC_CHIME_TYPE).SetCurSel(1 - c.chimeType);
        page.CheckDlgButton(Dlg::IDC_LARGE_FONT, !c.largeFont);
        ASSERT_TRUE(page.ReadDevice()) << LastBox();
        EXPECT_EQ(page.Item<ui::ComboBox>(Dlg::IDC_CHIME_TYPE).GetCurSel(), c.chimeType);
        EXPECT_EQ(page.IsDlgButtonChecked(Dlg::IDC_LARGE_FONT) != 0, c.largeFont);
    }
}

TEST_F(Pavo2Page, FixedTextsAreTexts1To8AndTheFloorsTheTopFloor) {
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 0, 2), "AVST\xC4NGD");
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 2, 2), "\xD6VERLAST");
    // Clicking a fixed-message row moves focus to the text box, so Change edits row 3.
    page.ClickItem(Dlg::IDC_FIXED_LIST, 3);
    EXPECT_EQ(page.GetFocus()->GetDlgCtrlID(), Dlg::IDC_FIXED_TEXT);
    page.SetDlgItemText(Dlg::IDC_FIXED_TEXT, "LIFT 2 OK");
    page.Click(Dlg::IDC_FIXED_CHANGE);
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 3, 2), "LIFT 2 OK");
    page.SetDlgItemText(Dlg::IDC_FLOORS, "20");
    ASSERT_TRUE(Write()) << LastBox();

    // Text 3 starts at kAddrTexts + 96: 'L' at offset 0, and 0 at offset 9, right after the nine
    // characters.
    const CPavoCodec f(CPavoCodec::Variant::F);  // the twin's firmware 2.20
    EXPECT_EQ(product->byte(pavo::kAddrTexts + 3 * 32), f.EncodeTextChar('L'));
    EXPECT_EQ(product->byte(pavo::kAddrTexts + 3 * 32 + 9), 0);
    EXPECT_EQ(product->byte(pavo::kAddrTopFloor), 20);

    // Clear empties text 3 and sets floors back to 15, so the read below has to bring back 20 and
    // the text.
    page.Click(Dlg::IDC_CLEAR);
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 3, 2), "");
    EXPECT_EQ(Text(Dlg::IDC_FLOORS), "15");
    ASSERT_TRUE(page.ReadDevice()) << LastBox();
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 3, 2), "LIFT 2 OK");
    EXPECT_EQ(Text(Dlg::IDC_FLOORS), "20");
    EXPECT_EQ(Text(Dlg::IDC_SW_VERSION), "SW version: 2.20");
}

// The chime setting travels in one byte: with 255 floors the spin's last
// setting is 255 (floor 254), not 256, which the device would take as 0.
TEST_F(Pavo2Page, TheArrivalChimeSpinStaysWithinItsByte) {
    // With 255 floors, the first step up from IN CAR shows floor 254 and is stored as 255, the
    // floor plus one.
    page.SetDlgItemText(Dlg::IDC_FLOORS, "255");
    page.StepArrivalChime(1);
    EXPECT_EQ(Text(Dlg::IDC_CHIME_TEXT), "254  -  ");
    ASSERT_TRUE(Write()) << LastBox();
    EXPECT_EQ(product->byte(pavo::kAddrArrivalChime), 255);
    page.StepArrivalChime(-1);
    EXPECT_EQ(Text(Dlg::IDC_CHIME_TEXT), "IN CAR");
}

// --- The selected slot ------------------------------------------------------------------

TEST_F(Pavo2Page, TheSelectedSlotFollowsTheFocus) {
    // Fixed row r is slot r and floor row r is slot r + 8, so floor row 2 is slot 10 and floor row
    // 31 is slot 39.
    page.ClickItem(Dlg::IDC_FLOOR_LIST, 2);
    EXPECT_EQ(page.GetSelectedSlot(), 10);
    page.ClickItem(Dlg::IDC_FIXED_LIST, 0);
    EXPECT_EQ(page.GetSelectedSlot(), 0);
    // Elsewhere: the slot of the last click.
    page.SetFocus(Dlg::IDC_FLOORS);
    EXPECT_EQ(page.GetSelectedSlot(), 0);
    page.SetFocus(Dlg::IDC_FLOOR_NAME);
    EXPECT_EQ(page.GetSelectedSlot(), 10);
    page.SetFocus(Dlg::IDC_FIXED_LIST);
    page.Item<ui::ListView>(Dlg::IDC_FIXED_LIST).ClearSelection();
    EXPECT_EQ(page.GetSelectedSlot(), 0) << "a list without selection gives its last selected row";
    // Floor rows past the index's 32 floor slots have none.
    page.ClickItem(Dlg::IDC_FLOOR_LIST, 31);
    EXPECT_EQ(page.GetSelectedSlot(), 39);
    page.ClickItem(Dlg::IDC_FLOOR_LIST, 32);
    EXPECT_EQ(page.GetSelectedSlot(), SoundStore::kNoSlot);
}

TEST_F(Pavo2Page, FloorRowsBeyondTheSoundIndexTakeNoSound) {
    // Slot 39 is the last floor slot; the next line's row 40 is past the index.
    ASSERT_TRUE(ChooseWav(Dlg::IDC_FLOOR_LIST, 31, "top.wav", 100));
    EXPECT_EQ(page.FindClip(39)->GetName(), "top.wav");
    EXPECT_FALSE(ChooseWav(Dlg::IDC_FLOOR_LIST, 40, "beyond.wav", 100));
    EXPECT_EQ(LastBox(), "Floor 40 cannot have a sound: the Pavo2 plays sounds for floors 00 to 31 only.");
    // The refused row never opened a file dialog, so only the first choice's dialog was recorded.
    EXPECT_TRUE(fe.fileDialogs().size() == 1) << "no file asked for";
    ASSERT_TRUE(Write()) << LastBox();
    // The only sound written is laid at address 0, so slot 39's entry is 0.
    EXPECT_EQ(memory().indexEntry(kIndexBase, 39), 0u);
    EXPECT_EQ(memory().read(kIndexBase - 4 * 40, 4), (testsupport::Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

// --- Sounds and the device ------------------------------------------------------------

TEST_F(Pavo2Page, ReadShowsTheDevicesSoundsAndPlaysThem) {
    // Each sound takes 32 bytes before its samples, so the 800-sample gong at 0 ends at 832, where
    // slot 10 begins.
    PlaceInDevice(0, 0, "gong.wav", 800);
    PlaceInDevice(10, 832, "two.wav", 1600);
    ASSERT_TRUE(page.ReadDevice()) << LastBox();
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 0, 3), "gong.wav");
    // Length is shown in tenths of a second: 800 samples show as 0.1 and 1600 as 0.2.
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 0, 4), "0.1");
    EXPECT_EQ(Picture(Dlg::IDC_FIXED_LIST, 0), 1) << "in the device";
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 2, 2), "two.wav");
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 2, 3), "0.2");
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 2, 1), "2") << "the floor's name stays";
    EXPECT_EQ(Text(Dlg::IDC_WRITE), sound_texts::kWriteChangesText);

    page.ClickItem(Dlg::IDC_FLOOR_LIST, 2);
    EXPECT_TRUE(Enabled(Dlg::IDC_PLAY_SELECTED));
    EXPECT_FALSE(Enabled(Dlg::IDC_REMOVE)) << "in the device outside rewrite mode";
    EXPECT_FALSE(Enabled(Dlg::IDC_EXPORT)) << "no samples on the PC";
    // Play Selected plays slot 10. Play All then plays the floor sounds before the fixed messages,
    // which gives 10, 10, 0.
    page.Click(Dlg::IDC_PLAY_SELECTED);
    page.Click(Dlg::IDC_PLAY_ALL);
    ASSERT_TRUE(memory().waitForPlayed(3, std::chrono::seconds(5)));
    EXPECT_EQ(memory().played(), (std::vector<std::uint8_t>{10, 10, 0})) << "floors first";

    // Yes starts the upload. Once the samples are on the PC, the page switches to rewrite mode,
    // which enables Export and disables Read Sounds.
    fe.queueAnswer(ui::IDYES);
    page.Click(Dlg::IDC_READ_SOUNDS);
    EXPECT_EQ(fe.messageBoxes().back().request.text,
              "Do you want to upload sound from HW?\r\nUpload time approx 0 seconds.");
    EXPECT_EQ(page.FindClip(10)->m_samples, Tone(1600, 10));
    EXPECT_EQ(Text(Dlg::IDC_WRITE), sound_texts::kWriteRewriteText);
    EXPECT_TRUE(Enabled(Dlg::IDC_EXPORT));
    EXPECT_FALSE(Enabled(Dlg::IDC_READ_SOUNDS));
}

TEST_F(Pavo2Page, WriteInRewriteModeLaysTheMemoryOutAnew) {
    // The page never read the device, so its write erases the whole memory and the old slot 5
    // loses its entry.
    PlaceInDevice(5, 0, "old.wav", 300);
    ASSERT_TRUE(ChooseWav(Dlg::IDC_FIXED_LIST, 1, "one.wav", 100));
    ASSERT_TRUE(ChooseWav(Dlg::IDC_FLOOR_LIST, 0, "floor.wav", 200));
    EXPECT_EQ(Picture(Dlg::IDC_FLOOR_LIST, 0), 0) << "on the PC only";
    fe.clearRecords();
    ASSERT_TRUE(Write()) << LastBox();
    EXPECT_EQ(fe.messageBoxes().size(), 1u) << "no MODIFY question in rewrite mode";
    EXPECT_EQ(memory().erasesOfMemory(), 1);
    EXPECT_EQ(memory().indexEntry(kIndexBase, 1), 0u);
    // The 100-sample slot 1 is laid at 0, so slot 8 (floor row 0) begins at 100 + 32 = 132, and
    // its samples begin 32 bytes after that.
    EXPECT_EQ(memory().indexEntry(kIndexBase, 8), 132u);
    EXPECT_EQ(memory().indexEntry(kIndexBase, 5), 0xFFFFFFFFu);
    EXPECT_EQ(memory().read(132 + 32, 200), Tone(200));
    EXPECT_EQ(Picture(Dlg::IDC_FLOOR_LIST, 0), 1);
    EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), "Done");
}

TEST_F(Pavo2Page, WriteOutsideRewriteModeAddsAfterTheDevicesSounds) {
    PlaceInDevice(0, 0, "gong.wav", 300);
    ASSERT_TRUE(page.ReadDevice()) << LastBox();
    ASSERT_TRUE(ChooseWav(Dlg::IDC_FLOOR_LIST, 4, "four.wav", 64));

    // No to the MODIFY question: nothing is written.
    fe.queueAnswer(ui::IDOK);
    fe.queueAnswer(ui::IDNO);
    const int writes = memory().writes();
    EXPECT_FALSE(page.WriteDevice());
    ASSERT_EQ(fe.messageBoxes().size(), 3u);
    EXPECT_EQ(fe.messageBoxes()[1].request.text, sound_texts::kModifyQuestion);
    EXPECT_EQ(LastBox(), "Programming aborted.");
    EXPECT_EQ(memory().writes(), writes);

    ASSERT_TRUE(Write()) << LastBox();
    EXPECT_EQ(memory().erasesOfMemory(), 0);
    EXPECT_EQ(memory().indexEntry(kIndexBase, 0), 0u);
    // With no erase the gong stays at 0, and the new slot 12 follows it at 300 + 32 = 332.
    EXPECT_EQ(memory().indexEntry(kIndexBase, 12), 332u);
    EXPECT_EQ(memory().read(332 + 32, 64), Tone(64));
}

TEST_F(Pavo2Page, AReplacedDeviceSoundIsRefusedOutsideRewriteMode) {
    PlaceInDevice(8, 0, "zero.wav", 100);
    ASSERT_TRUE(page.ReadDevice()) << LastBox();
    // Floor row 0 is slot 8, which the read filled from the device. Outside rewrite mode the
    // choice is refused and the device's name stays.
    EXPECT_FALSE(ChooseWav(Dlg::IDC_FLOOR_LIST, 0, "new.wav", 10));
    EXPECT_EQ(LastBox(), SoundStore::kAlreadyLoadedText);
    EXPECT_EQ(page.FindClip(8)->GetName(), "zero.wav");
}

TEST_F(Pavo2Page, RefusesWhatIsNoPavo2) {
    const struct {
        std::uint16_t identification;
        const char* fault;
        std::string text;
    } cases[] = {
        {0x0302, nullptr, "Device attached is NOT Pavo2"},
        {0x0201, nullptr, "Device attached is NOT Pavo2"},
        {0x0301, "silent@1", "No Pavo2 detected\nSerial port timeout"},
    };
    // Each case clears the records first, so the box count covers only this read. Faults are
    // shifted by framesHeard, as in the Pavo1 test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        product->setIdentification(c.identification);
        device.clearFaults();
        if (c.fault) {
            sim::Fault f = sim::Fault::parse(c.fault);
            f.first += device.stats().framesHeard;
            f.last = f.first;
            device.addFault(f);
        }
        fe.clearRecords();
        EXPECT_FALSE(page.ReadDevice());
        ASSERT_EQ(fe.messageBoxes().size(), 1u);
        EXPECT_EQ(LastBox().rfind(c.text, 0), 0u) << LastBox();
        EXPECT_FALSE(page.IsPortOpen());
        EXPECT_TRUE(page.IsWindowEnabled());
    }
}

// --- Files ----------------------------------------------------------------------------

TEST_F(Pavo2Page, SavesAndOpensItsSounds) {
    ASSERT_TRUE(ChooseWav(Dlg::IDC_FIXED_LIST, 2, "three.wav", 120));
    ASSERT_TRUE(ChooseWav(Dlg::IDC_FLOOR_LIST, 5, "five.wav", 50));
    page.CheckDlgButton(Dlg::IDC_LARGE_FONT, true);
    const std::string with = File("with.pv2");
    const std::string without = File("without.pv2");
    fe.queueFileName(with);
    // Yes to the save question keeps the sounds in with.pv2; the No answer below leaves them out
    // of without.pv2.
    fe.queueAnswer(ui::IDYES);
    page.Click(Dlg::IDC_SAVE_FILE);
    EXPECT_EQ(LastBox(), sound_texts::kSaveSoundsQuestion);
    EXPECT_EQ(fe.title(), with);
    fe.queueAnswer(ui::IDNO);
    ASSERT_EQ(page.SaveSettings(without), without);

    page.Click(Dlg::IDC_CLEAR);
    EXPECT_EQ(page.GetLiveCount(), 0);
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 5, 2), "");
    EXPECT_FALSE(page.IsDlgButtonChecked(Dlg::IDC_LARGE_FONT));

    fe.queueFileName(with);
    page.Click(Dlg::IDC_OPEN_FILE);
    EXPECT_EQ(fe.fileDialogs().back().request.filter, "Pavo2 Files (*.pv2)|*.pv2|All Files (*.*)|*.*||");
    EXPECT_EQ(page.GetLiveCount(), 2);
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 2, 3), "three.wav");
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 5, 2), "five.wav");
    EXPECT_EQ(Picture(Dlg::IDC_FLOOR_LIST, 5), 0);
    // Slot 13 is floor row 5; its samples come back from the file unchanged.
    EXPECT_EQ(page.FindClip(13)->m_samples, Tone(50));
    EXPECT_TRUE(page.IsDlgButtonChecked(Dlg::IDC_LARGE_FONT));

    // Opening the same file again replaces the slots' sounds rather than doubling them.
    ASSERT_EQ(page.OpenSettings(with), with);
    EXPECT_EQ(page.GetLiveCount(), 2);
    page.Click(Dlg::IDC_CLEAR);
    // The file without sounds still restores the large font box.
    ASSERT_EQ(page.OpenSettings(without), without);
    EXPECT_EQ(page.GetLiveCount(), 0);
    EXPECT_TRUE(page.IsDlgButtonChecked(Dlg::IDC_LARGE_FONT));
}

TEST_F(Pavo2Page, RemoveAndExportTheSelectedSound) {
    ASSERT_TRUE(ChooseWav(Dlg::IDC_FLOOR_LIST, 1, "one.wav", 40));
    const std::string out = File("one.qvw");
    // Export writes the samples on the PC; after Remove, both buttons are disabled because no clip
    // is left.
    ASSERT_EQ(page.ExportSelectedSound(out), out);
    page.Click(Dlg::IDC_REMOVE);
    EXPECT_EQ(page.GetLiveCount(), 0);
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 1, 2), "");
    EXPECT_FALSE(Enabled(Dlg::IDC_REMOVE));
    EXPECT_FALSE(Enabled(Dlg::IDC_PLAY_ALL));
    // The exported file is a sound file as the import takes it.
    fe.queueFileName(out);
    // Fixed row 7 is slot 7, so the export can be imported into a different slot.
    page.DoubleClickItem(Dlg::IDC_FIXED_LIST, 7);
    ASSERT_TRUE(page.FindClip(7));
    EXPECT_EQ(page.FindClip(7)->m_samples, Tone(40));
}

TEST_F(Pavo2Page, ReadSoundsWithoutSoundsSaysSo) {
    // Nothing is sent, so the message comes before any frame reaches the twin.
    EXPECT_FALSE(page.ReadSounds(true));
    EXPECT_EQ(LastBox(), "There are no sounds to upload!");
    EXPECT_TRUE(product->frames().empty());
}

}  // namespace
