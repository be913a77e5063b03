// The Pavo1 page rendered offscreen: tidy, and a picture of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <string>

#include "displays/pavo1_dlg.h"
#include "gui/qt_front_end.h"
#include "layout_faults.h"
#include "support/temp_dir.h"

namespace {

TEST(Pavo1Render, ThePageIsTidy) {
    testsupport::ScopedConfigHome config;
    testsupport::TempDir out;
    gui::QtFrontEnd frontEnd;
    ui::FrontEnd::install(&frontEnd);
    {
        CPavo1Dlg page;
        page.Create();
        page.ShowWindow(true);
        // The longest texts the page shows: a named arrival chime floor, every input label used.
        page.SetDlgItemText(CPavo1Dlg::IDC_STATUS_TEXT, "Connecting to Pavo1...");
        page.SetDlgItemText(CPavo1Dlg::IDC_SW_VERSION, "SW version: 2.20");
        gui::DialogView* view = frontEnd.viewOf(page);
        ASSERT_TRUE(view);
        for (const std::string& f : guitest::LayoutFaults(*view)) ADD_FAILURE() << f;
        const QPixmap picture = frontEnd.windowOf(page)->grab();
        EXPECT_TRUE(picture.save(QDir(QString::fromStdString(out.path().string())).filePath("pavo1.png"), "PNG"));
        page.DestroyWindow();
    }
    ui::FrontEnd::install(nullptr);
}

}  // namespace
