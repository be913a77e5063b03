// The Duo page and the dialling dialog rendered offscreen: tidy, and pictures of them.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <string>

#include "gui/qt_front_end.h"
#include "layout_faults.h"
#include "link/modem_connection_dlg.h"
#include "phones/duo_dlg.h"
#include "support/temp_dir.h"

namespace {

// Reports each layout fault of the dialog's view as its own failure, prefixed with the picture's
// file name, then grabs the dialog's top-level window and saves it as a PNG in the temporary
// directory; the ASSERT only leaves this helper, so the caller goes on to the next dialog.
void ExpectTidy(gui::QtFrontEnd& frontEnd, ui::Dialog& dialog, const testsupport::TempDir& out, const char* file) {
    gui::DialogView* view = frontEnd.viewOf(dialog);
    ASSERT_TRUE(view);
    for (const std::string& f : guitest::LayoutFaults(*view)) ADD_FAILURE() << file << ": " << f;
    const QPixmap picture = frontEnd.windowOf(dialog)->grab();
    EXPECT_TRUE(picture.save(QDir(QString::fromStdString(out.path().string())).filePath(file), "PNG"));
}

TEST(DuoRender, ThePageAndTheDiallingDialogAreTidy) {
    testsupport::ScopedConfigHome config;
    testsupport::TempDir out;
    gui::QtFrontEnd frontEnd;
    ui::FrontEnd::install(&frontEnd);
    {
        VokaraDuoDlg page;
        page.Create();
        page.ShowWindow(true);
        // The click comes before the texts are set, so the picture and the fault check see the
        // page after it.
        page.Click(VokaraDuoDlg::IDC_ENABLE);
        // The longest texts the page shows.
        page.SetDlgItemText(VokaraDuoDlg::IDC_STATUS_TEXT, "Downloading configuration - error");
        page.SetDlgItemText(VokaraDuoDlg::IDC_SERIAL, "Serial num:  12345678");
        page.SetDlgItemText(VokaraDuoDlg::IDC_SW_VERSION, "SW version 12.34");
        page.SetDlgItemText(VokaraDuoDlg::IDC_HW_VERSION, "HW version  12.0 ");
        page.SetDlgItemText(VokaraDuoDlg::IDC_SW_DATE, "SW date  15-12-31");
        ExpectTidy(frontEnd, page, out, "duo.png");
        page.DestroyWindow();

        ModemConnectionDlg dialler;
        dialler.Create();
        dialler.ShowWindow(true);
        dialler.SetDlgItemText(ModemConnectionDlg::IDC_STATUS, "ERROR: No dial tone detected, check line connection");
        ExpectTidy(frontEnd, dialler, out, "modem.png");
        dialler.DestroyWindow();
    }
    // Removed only after the inner scope has closed, so both dialogs are destroyed while the front
    // end is still installed.
    ui::FrontEnd::install(nullptr);
}

}  // namespace
