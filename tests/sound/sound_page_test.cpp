// A page with sounds is its own sound store: its settings file carries the
// clips as sound records behind the page's own records.
#include <gtest/gtest.h>

#include "framework/dialog_p_vk.h"
#include "sound/sound_store.h"
#include "sound/sound_store_fixture.h"
#include "support/temp_dir.h"
#include "support/wav_builder.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::Ramp;

// A page that is also a sound store, built on the page's own link, so its settings file holds the
// page's records followed by one record per sound.
class SoundPage : public CDialogP_VK, public SoundStore {
public:
    SoundPage() : CDialogP_VK(ui::DialogTemplate{9801, "Sounds", 100, 100, {}}), SoundStore(m_link) {}
    std::string GetProductName() const override { return "Sounds"; }
    // The sounds may use memory up to the index, which takes the top kIndexSize bytes.
    std::uint32_t GetDataLimit() const override { return GetMemorySize() - kIndexSize; }
    // kNoSlot: no slot is selected on this page.
    std::uint8_t GetSelectedSlot() const override { return kNoSlot; }

    std::string SaveSettings(const std::string& name) override {
        // BuildSettingsFile with no extra data writes only the page's own records; the sound
        // records are appended behind them.
        std::vector<std::uint8_t> bytes = BuildSettingsFile(nullptr, 0);
        const std::vector<std::uint8_t> sounds = BuildSoundRecords();
        bytes.insert(bytes.end(), sounds.begin(), sounds.end());
        testsupport::WriteFile(name, bytes);
        return name;
    }
    void LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) override {
        // Each object is offered to the sound store first; only objects it does not take go to the
        // page's own loader.
        if (!LoadSoundObject(typeName, length, data)) CDialogP_VK::LoadConfigObject(typeName, length, data);
    }
};

TEST(SoundPage, SavesAndOpensItsSounds) {
    ui::HeadlessFrontEnd fe;
    ui::FrontEnd::install(&fe);
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "sounds.cfg").string();
    {
        SoundPage page;
        page.AppendClip(soundtest::PcClip(8, 2, Ramp(100), "one.wav"));
        page.AppendClip(soundtest::PcClip(0, 16, Ramp(40), "two.wav"));
        page.SaveSettings(path);
    }
    SoundPage page;
    ASSERT_EQ(page.LoadFromFile(path), path);
    EXPECT_EQ(page.GetLoadStatus(), CDialogProduct::LoadStatus::Loaded);
    ASSERT_EQ(page.GetLiveCount(), 2);
    EXPECT_EQ(page.FindClip(8)->m_samples, Ramp(100));
    // Slot 0 has format 16, so its 40 bytes make 20 samples; it comes back in the PC state because
    // it was never in the device.
    EXPECT_EQ(page.FindClip(0)->m_nCount, 20u);
    EXPECT_EQ(page.FindClip(0)->GetState(), SoundClip::kOnPc);

    // A record cut short: the clips before it stay, the page says the file is damaged.
    Bytes bytes = testsupport::ReadFile(path);
    // Counting back from the end over two.wav's 40 sample bytes, its 33 head bytes and its 30-byte
    // type name reaches the low byte of its 4-byte length.
    bytes[bytes.size() - 40 - 33 - 30 - 4] -= 1;  // the last record's length, one byte short
    testsupport::WriteFile(path, Bytes(bytes.begin(), bytes.end() - 1));
    SoundPage damaged;
    damaged.LoadFromFile(path);
    EXPECT_EQ(damaged.GetLoadStatus(), CDialogProduct::LoadStatus::Damaged);
    EXPECT_EQ(damaged.GetLiveCount(), 1);
    // The headless front end records the message box that the damaged load shows.
    EXPECT_EQ(fe.messageBoxes().back().request.text, CDialogProduct::kDamagedText);
    // Uninstalls the front end so that later tests do not reach this test's stack object.
    ui::FrontEnd::install(nullptr);
}

}  // namespace
