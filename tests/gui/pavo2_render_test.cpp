// The Pavo2 page rendered offscreen with clips in both lists: tidy, the
// selected clip in the sound preview, and a picture of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <cstdlib>
#include <string>

#include "displays/pavo2_dlg.h"
#include "gui/dialog_view.h"
#include "gui/qt_front_end.h"
#include "gui/sound_preview_view.h"
#include "layout_faults.h"
#include "support/pc_clip.h"
#include "support/temp_dir.h"

namespace {

using Dlg = CPavo2Dlg;
using testsupport::PcClip;
using testsupport::Tone;

TEST(Pavo2Render, ThePageWithSoundsIsTidy) {
    testsupport::ScopedConfigHome config;
    testsupport::TempDir out;
    gui::QtFrontEnd frontEnd;
    ui::FrontEnd::install(&frontEnd);
    {
        CPavo2Dlg page;
        page.Create();
        page.ShowWindow(true);
        // Sounds of the longest names a clip keeps, on the PC and in the device.
        page.AppendClip(PcClip(8, 1, Tone(9600), "ground floor arrival.wav"));
        page.AppendClip(PcClip(9, 1, Tone(16000), "first floor - shoes.wav"));
        page.AppendClip(PcClip(0, 1, Tone(6400), "out of order (long).wav")).m_bInDevice = true;
        page.AppendClip(PcClip(2, 1, Tone(2400), "overload.wav"));
        page.SetDlgItemText(Dlg::IDC_STATUS_TEXT, "Reading sound information...");
        page.SetDlgItemText(Dlg::IDC_SW_VERSION, "SW version: 2.20");
        page.SelectSlot(9);
        gui::DialogView* view = frontEnd.viewOf(page);
        ASSERT_TRUE(view);
        for (const std::string& f : guitest::LayoutFaults(*view)) ADD_FAILURE() << f;
        EXPECT_EQ(page.Item<ui::ListView>(Dlg::IDC_FLOOR_LIST).GetItemText(1, 2), "first floor - shoes.wav");
        EXPECT_EQ(page.Item<ui::ListView>(Dlg::IDC_FIXED_LIST).GetItemText(0, 4), "0.8");
        ASSERT_TRUE(view->soundPreview());
        auto* duration = view->soundPreview()->findChild<QLabel*>("soundPreviewDuration");
        ASSERT_TRUE(duration);
        EXPECT_EQ(duration->text(), QString("2.0 s"));
        page.SelectSlot(2);
        EXPECT_EQ(duration->text(), QString("0.3 s"));
        // The slot follows the focus: back in the floor list, its row's clip.
        page.SetFocus(Dlg::IDC_FLOOR_LIST);
        EXPECT_EQ(duration->text(), QString("2.0 s"));

        const char* keep = std::getenv("VOKARA_PICTURES");
        const QDir dir(QString::fromStdString(keep ? std::string(keep) : out.path().string()));
        EXPECT_TRUE(frontEnd.windowOf(page)->grab().save(dir.filePath("pavo2.png"), "PNG"));
        page.DestroyWindow();
    }
    ui::FrontEnd::install(nullptr);
}

}  // namespace
