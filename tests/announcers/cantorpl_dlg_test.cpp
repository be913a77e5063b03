// The Cantor page (and the announcer page base) against the virtual Cantor.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "announcer_page_fixture.h"
#include "announcers/cantor_protocol.h"
#include "sim/option_value.h"
#include "sound/sound_store.h"

namespace {

using namespace announcertest;
using Dlg = CCantorpl;

// Gives the tests the twin's sound memory and the page's index base, which the layout checks
// address through.
class CantorPl : public CantorPage {
protected:
    sim::SoundMemory& Memory() { return product->memory(); }
    std::uint32_t IndexBase() const { return page.GetIndexBase(); }
};

TEST_F(CantorPl, ConnectAcceptsOrRefusesEachAnswer) {
    struct Case {
        const char* option;
        const char* value;
        const char* refusal;  // null: connected
        int label;
        const char* shown;
    };
    // Each case resets the twin and changes one answer. A refusal ends in a warning box; an
    // accepted answer shows its text in the named field. Version 0x013F connects but shows no
    // date, while 0x0200 shows one. Type 9 connects with an unknown label. An unknown chip pair
    // adds nothing to the memory size.
    const Case cases[] = {
        {"version", "0x013E", cantor::kSwTypeUnknown, 0, nullptr},
        {"version", "0x0080", cantor::kSwTypeUnknown, 0, nullptr},
        {"version", "0x013F", nullptr, Dlg::IDC_SW_DATE, "SW date unknown"},
        {"version", "0x0200", nullptr, Dlg::IDC_SW_DATE, "SW date  06-03-14"},
        {"type", "5", cantor::kSwTypeKBus, 0, nullptr},
        {"type", "2", nullptr, Dlg::IDC_SW_TYPE, "SW type DUDU"},
        {"type", "6", nullptr, Dlg::IDC_SW_TYPE, "SW type Cantor"},
        {"type", "9", nullptr, Dlg::IDC_SW_TYPE, "SW type unknown"},
        {"hardware", "2.1", cantor::kBadHardware, 0, nullptr},
        {"hardware", "2.0", nullptr, Dlg::IDC_HW, "HW version  2.0"},
        {"chips", "BF:41,BF:8E", nullptr, Dlg::IDC_MEM, "Memory size:  3072 kByte"},
        {"chips", "54:12,12:34", nullptr, Dlg::IDC_MEM, "Memory size:  512 kByte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        product->reset();
        product->setOption(c.option, c.value);
        // Counting boxes before the read proves a refusal adds exactly one.
        const std::size_t boxes = fe.messageBoxes().size();
        const bool read = page.ReadConfiguration();
        EXPECT_EQ(read, c.refusal == nullptr);
        if (c.refusal) {
            ASSERT_EQ(fe.messageBoxes().size(), boxes + 1);
            EXPECT_EQ(LastBox(), c.refusal);
            EXPECT_EQ(fe.messageBoxes().back().request.icon, ui::MessageIcon::Warning);
            // A refused device is never asked for its configuration.
            EXPECT_TRUE(Heard(cantor::kCmdReadConfig).empty());
        } else {
            EXPECT_EQ(Text(c.label), c.shown);
        }
        // Refused or connected, the status line ends at Done and the port is closed again.
        EXPECT_EQ(Text(Dlg::IDC_STATUS_TEXT), "Done");
        EXPECT_FALSE(page.IsPortOpen());
    }
}

TEST_F(CantorPl, ReadConfigurationWithAndWithoutABlock) {
    ASSERT_TRUE(page.ReadConfiguration());
    // The default twin reports 4096 kByte, which the page keeps in bytes, and three sounds.
    EXPECT_EQ(page.GetMemorySize(), 4096u * 1024);
    EXPECT_EQ(page.GetLiveCount(), 3);
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 0, 2), "floor 1.wav");
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 0, 3), "1.0");
    EXPECT_EQ(Row(Dlg::IDC_FIXED_LIST, 0, 2), "gong.wav");
    // The row's image index marks its sound as held in the device.
    EXPECT_EQ(page.template Item<ui::ListView>(Dlg::IDC_FLOOR_LIST).GetItemImage(0), SoundClip::kInDevice);
    // 12 binary floors on the device read back as 15 (four inputs).
    EXPECT_EQ(Text(Dlg::IDC_FLOORS), "15");
    // With four code inputs, input 4 is the last code input and input 5 the first fixed message.
    EXPECT_EQ(Text(Dlg::IDC_INPUT_LABEL[3]), "input 4 = Binary 4");
    EXPECT_EQ(Text(Dlg::IDC_INPUT_LABEL[4]), "input 5 - Fixed message 1");
    EXPECT_EQ(Text(Dlg::IDC_WRITE), Dlg::kWriteChangesText);
    EXPECT_TRUE(Enabled(Dlg::IDC_READ_SOUNDS));

    product->reset();
    product->setOption("config", "absent");
    product->setOption("memory", "1048576");
    ASSERT_TRUE(page.ReadConfiguration());
    // Without a block the read still returns true, but it warns, empties the lists and switches
    // the write button to rewrite mode. Reading and playing sounds are then disabled.
    EXPECT_EQ(LastBox(), cantor::kNoConfiguration);
    EXPECT_EQ(page.GetMemorySize(), 1048576u);  // M still comes from the block
    EXPECT_EQ(page.GetLiveCount(), 0);
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 0, 2), "");
    EXPECT_EQ(Text(Dlg::IDC_WRITE), Dlg::kWriteRewriteText);
    EXPECT_FALSE(Enabled(Dlg::IDC_READ_SOUNDS));
    EXPECT_FALSE(Enabled(Dlg::IDC_PLAY_ALL));
}

TEST_F(CantorPl, AMemoryTooSmallForItsIndexIsRefusedAndTheOldSizeKept) {
    // The twin reports 200 bytes against a page size of 4194304. The read's box names the 200
    // bytes, and the old size stays, with its data limit 160 below at 4194144.
    product->setOption("memory", "200");
    page.SetMemorySize(4194304);
    page.ReadConfiguration();
    EXPECT_NE(LastBox().find("200 bytes"), std::string::npos) << LastBox();
    EXPECT_EQ(page.GetMemorySize(), 4194304u);
    EXPECT_EQ(page.GetDataLimit(), 4194304u - 160);
}

TEST_F(CantorPl, WriteAllInRewriteModeErasesAndLaysOutFromZero) {
    // Without a read the page is in rewrite mode. Slot 8 (70 bytes, 8k 8-bit) is appended first,
    // then slot 0 at 16k 16-bit.
    page.AppendClip(PcClip(8, SoundClip::kFormat8k8Bit, Tone(70), "one.wav"));
    page.AppendClip(PcClip(0, SoundClip::kFormat16k16Bit, Tone(64, 3), "two.wav"));
    page.SetDlgItemText(Dlg::IDC_FLOORS, "12");
    // Twelve floors with combo index 1, the decimal entry.
    page.template Item<CComboBoxDv>(Dlg::IDC_INPUT_TYPE).SetCurSel(1);  // Decimal
    fe.queueAnswer(ui::IDYES);
    ASSERT_TRUE(page.WriteAll()) << LastBox();
    // The write question, with an estimate of 0 seconds for these small clips, must be the only
    // box.
    EXPECT_EQ(Boxes().front(), "Do you want to write changes to HW?\r\nDownload time approx 0 seconds.");
    EXPECT_EQ(Boxes().size(), 1u);  // no MODIFY question in rewrite mode
    // Rewrite mode erases the whole memory once before laying out.
    EXPECT_EQ(Memory().erasesOfMemory(), 1);

    // The block in six pieces of 32 and one of 8.
    const auto pieces = Heard(cantor::kCmdWriteConfig);
    ASSERT_EQ(pieces.size(), 7u);
    // The 200-byte block goes in 32-byte pieces. Each piece's first two data bytes are its offset
    // (0, 32, ..., 192) and its length: 32 six times, then 8.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pieces[i][0], 32 * i);
        EXPECT_EQ(pieces[i][1], i < 6 ? 32 : 8);
    }
    const ConfigBlock block = product->config();
    EXPECT_EQ(block.bytes[0], 0x65);
    EXPECT_EQ(block.bytes[1], 1);     // decimal
    EXPECT_EQ(block.bytes[3], 2);     // sounds
    // Decimal takes one input per floor up to 8, so 12 floors use all 8 and the mask is 0xFF.
    EXPECT_EQ(block.bytes[8], 0xFF);  // 12 decimal floors: all 8 inputs
    EXPECT_EQ(block.bytes[9], 8);
    EXPECT_EQ(block.GetIndexBase(), IndexBase());
    EXPECT_EQ(block.GetMemorySize(), page.GetMemorySize());

    // Slot 8 at 0, slot 0 after it; the 16-bit clip companded.
    EXPECT_EQ(Memory().indexEntry(IndexBase(), 8), 0u);
    EXPECT_EQ(Memory().indexEntry(IndexBase(), 0), 32u + 70);
    EXPECT_EQ(Memory().read(32, 70), Tone(70));
    // Slot 0's header carries its format in byte 0, 32 in byte 2 and the file name from byte 6.
    const Bytes header = Memory().read(102, 32);
    EXPECT_EQ(header[0], SoundClip::kFormat16k16Bit);
    EXPECT_EQ(header[2], 32);
    EXPECT_EQ(std::string(header.begin() + 6, header.begin() + 13), "two.wav");
    // After the write the appended clips count as in the device.
    EXPECT_EQ(page.GetClips()[0]->GetState(), SoundClip::kInDevice);
}

TEST_F(CantorPl, WriteAllInAppendModeKeepsTheDevicesSounds) {
    ASSERT_TRUE(page.ReadConfiguration());
    // The three device sounds (32-byte headers plus 8000, 8000 and 9600 bytes) end at 96 + 25600 =
    // 25696, where an appended sound must start.
    const std::uint32_t end = 3 * 32 + 8000 + 8000 + 9600;
    page.AppendClip(PcClip(10, SoundClip::kFormat8k8Bit, Tone(40), "three.wav"));
    fe.queueAnswer(ui::IDYES);
    fe.queueAnswer(ui::IDNO);  // the MODIFY question
    // A no to the second question aborts before any configuration piece is sent.
    EXPECT_FALSE(page.WriteAll());
    EXPECT_EQ(LastBox(), cantor::kProgrammingAborted);
    EXPECT_TRUE(Heard(cantor::kCmdWriteConfig).empty());

    fe.queueAnswer(ui::IDYES);
    fe.queueAnswer(ui::IDYES);
    ASSERT_TRUE(page.WriteAll()) << LastBox();
    // Append mode erases nothing. The new slot 10 starts at the old end with its samples 32 bytes
    // later, slot 8 keeps address 0, and byte 3 counts four sounds.
    EXPECT_EQ(Memory().erasesOfMemory(), 0);
    EXPECT_EQ(Memory().indexEntry(IndexBase(), 10), end);
    EXPECT_EQ(Memory().indexEntry(IndexBase(), 8), 0u);
    EXPECT_EQ(Memory().read(end + 32, 40), Tone(40));
    EXPECT_EQ(product->config().bytes[3], 4);
}

TEST_F(CantorPl, ReadSoundsPlayAllAndStop) {
    fe.queueAnswer(ui::IDYES);
    // Before any read there is nothing to upload, even with a yes queued.
    page.ReadSounds();
    EXPECT_EQ(LastBox(), cantor::kNoSoundsToUpload);
    ASSERT_TRUE(page.ReadConfiguration());
    fe.queueAnswer(ui::IDYES);
    ASSERT_TRUE(page.ReadSounds());
    // The upload question estimates 12 seconds for the three device sounds.
    EXPECT_EQ(fe.messageBoxes().back().request.text, "Do you want to upload sound from HW?\r\nUpload time approx 12 seconds.");
    // Each uploaded clip holds twice m_nCount bytes of samples.
    for (const auto& clip : page.GetClips()) EXPECT_EQ(clip->m_samples.size(), 2 * clip->m_nCount);
    // With every sound on the PC the page is in rewrite mode.
    EXPECT_EQ(Text(Dlg::IDC_WRITE), Dlg::kWriteRewriteText);

    // Sounds of 10 ms, so playing them takes no time.
    Memory().eraseAll();
    std::uint32_t address = 0;
    // Three 80-byte sounds go to slots 0, 39 and 8, each 32 + 80 = 112 bytes after the last: at 0,
    // 112 and 224.
    for (std::uint8_t slot : {0, 39, 8}) {
        Memory().placeSound(IndexBase(), slot, address, SoundClip::kFormat8k8Bit, 4, "s.wav", Tone(80));
        address += 32 + 80;
    }
    ASSERT_TRUE(page.ReadConfiguration());
    ASSERT_TRUE(page.PlayAll());
    ASSERT_TRUE(Memory().waitForPlayed(3, std::chrono::seconds(5)));
    // PlayAll goes through the floor list before the fixed list, so floor slots 8 and 39 play
    // before fixed slot 0. Afterwards the progress bar is back at 0.
    EXPECT_EQ(Memory().played(), (std::vector<std::uint8_t>{8, 39, 0}));
    EXPECT_EQ(page.GetProgressBar()->GetPos(), 0);
    page.SelectFixed(0);
    ASSERT_TRUE(page.PlaySelected());
    ASSERT_TRUE(Memory().waitForPlayed(4, std::chrono::seconds(5)));
    // Playing fixed row 0 plays slot 0, the fourth play heard.
    EXPECT_EQ(Memory().played().back(), 0);
    ASSERT_TRUE(page.StopSounds());
    // After the last play the identification (7 frames), then the stop, which is not answered.
    ASSERT_TRUE(product->log().waitUntil(
        [](const std::vector<sim::Frame>& f) { return !f.empty() && f.back().code == cantor::kCmdStop; },
        std::chrono::seconds(5)));
    const std::vector<sim::Frame> frames = product->frames();
    const auto lastPlay = std::find_if(frames.rbegin(), frames.rend(), [](const sim::Frame& f) {
        return !f.isLong && f.code == SoundStore::kPlayCommand;
    });
    // The distance of 8 is the seven identification frames plus the stop, so nothing else follows
    // the last play.
    EXPECT_EQ(lastPlay - frames.rbegin(), 8);
    EXPECT_EQ(Memory().stops(), 1);
}

TEST_F(CantorPl, DeleteOnlyWhatMayGo) {
    ASSERT_TRUE(page.ReadConfiguration());
    page.AppendClip(PcClip(20, SoundClip::kFormat8k8Bit, Tone(10), "pc.wav"));
    page.SelectFloor(0);  // in the device, not rewrite mode
    // A device sound may be played but neither removed nor exported, and Delete in the focused
    // list leaves it.
    EXPECT_TRUE(Enabled(Dlg::IDC_PLAY_SELECTED));
    EXPECT_FALSE(Enabled(Dlg::IDC_REMOVE));
    EXPECT_FALSE(Enabled(Dlg::IDC_EXPORT));
    page.SetFocus(Dlg::IDC_FLOOR_LIST);
    page.KeyDown(ui::Key::Delete);
    EXPECT_NE(page.FindClip(8), nullptr);
    page.SelectFloor(12);  // on the PC only
    // Floor row 12 is slot 20, twelve past slot 8 of row 0. A sound only on the PC may be removed
    // or exported but not played, and Backspace deletes it.
    EXPECT_FALSE(Enabled(Dlg::IDC_PLAY_SELECTED));
    EXPECT_TRUE(Enabled(Dlg::IDC_REMOVE));
    EXPECT_TRUE(Enabled(Dlg::IDC_EXPORT));
    page.SetFocus(Dlg::IDC_FLOOR_LIST);
    page.KeyDown(ui::Key::Backspace);
    EXPECT_EQ(page.FindClip(20), nullptr);
    EXPECT_EQ(Row(Dlg::IDC_FLOOR_LIST, 12, 2), "");
    // Nothing selected is no slot.
    page.ClearConfig();
    // After ClearConfig no live clip remains.
    EXPECT_EQ(page.GetLiveCount(), 0);
}

TEST_F(CantorPl, SaveAndOpenWithSounds) {
    page.SetDlgItemText(Dlg::IDC_FLOORS, "7");
    // Combo index 2 is Gray, as the reopened page shows.
    page.template Item<CComboBoxDv>(Dlg::IDC_INPUT_TYPE).SetCurSel(2);
    page.AppendClip(PcClip(9, SoundClip::kFormat8k8Bit, Tone(50), "a.wav"));
    page.AppendClip(PcClip(3, SoundClip::kFormat8k16Bit, Tone(20), "b.wav"));
    fe.queueAnswer(ui::IDYES);
    const std::string path = File("x.cantorpl");
    // Passing nullopt leaves SaveAll to ask whether to save the sounds, and the queued yes answers
    // it.
    ASSERT_EQ(page.SaveAll(path, std::nullopt), path);
    EXPECT_EQ(LastBox(), cantor::kSaveSoundsQuestion);

    Dlg other;
    other.Create(&main);
    ASSERT_EQ(other.OpenFile(path), path);
    // The reopened page recomputes the input labels: 7 gray floors take 3 inputs, so input 3 is
    // still a code input.
    EXPECT_EQ(other.GetDlgItemText(Dlg::IDC_FLOORS), "7");
    EXPECT_EQ(other.GetDlgItemText(Dlg::IDC_INPUT_TYPE), "Gray");
    EXPECT_EQ(other.GetDlgItemText(Dlg::IDC_INPUT_LABEL[2]), "input 3 = Gray 3");
    // Both clips come back with their samples and names.
    ASSERT_EQ(other.GetLiveCount(), 2);
    EXPECT_EQ(other.FindClip(9)->m_samples, Tone(50));
    EXPECT_EQ(other.FindClip(3)->GetName(), "b.wav");
    // Opening it again replaces the slots' sounds instead of doubling them.
    ASSERT_EQ(other.OpenFile(path), path);
    other.RemoveDeletedClips();
    // After opening twice and purging deleted clips, still only two clips are live.
    EXPECT_EQ(other.GetLiveCount(), 2);
    other.DestroyWindow();
}

}  // namespace
