// The Cantor page's sound preview rendered offscreen: the selected clip's
// waveform and duration, and a picture of the page with clips in its lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "announcers/cantorpl_dlg.h"
#include "gui/dialog_view.h"
#include "gui/qt_front_end.h"
#include "gui/sound_preview_view.h"
#include "gui/waveform_view.h"
#include "sound/clip_pcm.h"
#include "sound/sound_clip.h"
#include "support/temp_dir.h"

namespace {

// A 16-bit 8 kHz tone of `ms` milliseconds that swells and fades.
std::unique_ptr<SoundClip> Tone(std::uint8_t slot, const char* name, std::uint32_t ms) {
    auto clip = std::make_unique<SoundClip>();
    clip->m_nSlot = slot;
    clip->m_nFormat = SoundClip::kFormat8k16Bit;
    // m_nCount is the number of samples at 8 kHz, eight per millisecond, so 1250 ms gives 10000
    // samples.
    clip->m_nCount = ms * 8;
    clip->SetName(name);
    std::vector<std::uint8_t> samples;
    for (std::uint32_t i = 0; i < clip->m_nCount; ++i) {
        // The envelope sin(pi*i/count) rises from 0 to 1 at the middle and falls back, so the tone
        // swells and fades. Its peak of 20000 stays inside a signed 16-bit sample.
        const double envelope = std::sin(3.14159 * i / clip->m_nCount);
        const auto v = static_cast<std::int16_t>(20000 * envelope * std::sin(i * 0.3));
        // Each sample is stored as two bytes, low byte first.
        samples.push_back(static_cast<std::uint8_t>(v));
        samples.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
    }
    clip->SetSamples(std::move(samples));
    return clip;
}

TEST(CantorPreview, SelectingAClipShowsItsWaveformAndDuration) {
    testsupport::ScopedConfigHome config;
    testsupport::TempDir out;
    gui::QtFrontEnd frontEnd;
    ui::FrontEnd::install(&frontEnd);
    {
        CCantorpl page;
        page.Create();
        page.ShowWindow(true);
        page.AppendClip(Tone(8, "Ground floor", 1250));
        page.AppendClip(Tone(9, "First floor", 2550));
        page.AppendClip(Tone(0, "Doors closing", 800));
        page.UpdateControls();
        gui::DialogView* view = frontEnd.viewOf(page);
        ASSERT_TRUE(view);
        gui::SoundPreviewView* preview = view->soundPreview();
        ASSERT_TRUE(preview);
        auto* duration = preview->findChild<QLabel*>("soundPreviewDuration");
        auto* wave = preview->findChild<gui::WaveformView*>("soundPreviewWave");
        auto* play = preview->findChild<QPushButton*>("soundPreviewPlay");
        ASSERT_TRUE(duration && wave && play);
        // Before any selection the preview is empty: no duration, no waveform and the play button
        // disabled.
        EXPECT_EQ(duration->text(), QString());
        EXPECT_FALSE(wave->pcm());
        EXPECT_FALSE(play->isEnabled());

        page.SelectFloor(1);
        EXPECT_EQ(duration->text(), QString("2.5 s"));
        ASSERT_TRUE(wave->pcm());
        // The waveform holds one entry per 16-bit sample, 2550 * 8 = 20400, not one per byte of
        // the 40800 bytes the clip stores.
        EXPECT_EQ(wave->pcm()->GetSamples().size(), 2550u * 8);
        page.SelectFixed(0);
        EXPECT_EQ(duration->text(), QString("0.8 s"));
        // A row without a sound leaves the preview empty.
        page.SelectFloor(5);
        EXPECT_EQ(duration->text(), QString());
        EXPECT_FALSE(wave->pcm());
        EXPECT_FALSE(play->isEnabled());

        page.SelectFloor(1);
        // When this environment variable is set, the picture goes to the directory it names so it
        // can be kept; otherwise it goes to the test's temporary directory.
        const char* keep = std::getenv("VOKARA_PICTURES");
        const QDir dir(QString::fromStdString(keep ? std::string(keep) : out.path().string()));
        EXPECT_TRUE(frontEnd.windowOf(page)->grab().save(dir.filePath("cantor_preview.png"), "PNG"));
        // The page is destroyed inside the block, so it is gone before the front end is
        // uninstalled.
        page.DestroyWindow();
    }
    ui::FrontEnd::install(nullptr);
}

}  // namespace
