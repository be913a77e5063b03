// The Ensa page rendered offscreen: tidy with its longest texts.
#include <gtest/gtest.h>

#include <string>

#include "gui/qt_front_end.h"
#include "layout_faults.h"
#include "phones/ensa_dlg.h"
#include "phones/ensa_encoding.h"
#include "support/temp_dir.h"

namespace {

TEST(EnsaRender, ThePageIsTidy) {
    testsupport::ScopedConfigHome config;
    gui::QtFrontEnd frontEnd;
    ui::FrontEnd::install(&frontEnd);
    {
        VokaraEnsaDlg page;
        page.Create();
        page.ShowWindow(true);
        // Defaults first, so the texts set next replace them with the widest values the fields
        // show: the largest 32-bit number and 0xFFFF for the software version and date.
        page.SetDefault();
        page.SetDlgItemText(VokaraEnsaDlg::kItems[ensa::kSafetyCircuit].value, "4294967295");
        page.SetDlgItemText(VokaraEnsaDlg::kItems[ensa::kDoorCircuit].code, "W255");
        page.SetDlgItemText(VokaraEnsaDlg::IDC_SW_VERSION, ensa::SoftwareVersionText(0xFFFF));
        page.SetDlgItemText(VokaraEnsaDlg::IDC_HW_VERSION, ensa::HardwareVersionText(2));
        page.SetDlgItemText(VokaraEnsaDlg::IDC_SW_DATE, ensa::SoftwareDateText(0xFFFF));
        page.SetDlgItemText(VokaraEnsaDlg::IDC_STATUS_TEXT, "Downloading configuration - failed");
        gui::DialogView* view = frontEnd.viewOf(page);
        ASSERT_TRUE(view);
        // Each fault is its own failure, so one run lists them all.
        for (const std::string& f : guitest::LayoutFaults(*view)) ADD_FAILURE() << f;
        page.DestroyWindow();
    }
    // Removed only after the page's scope has closed, so the page is destroyed while the front end
    // is still installed.
    ui::FrontEnd::install(nullptr);
}

}  // namespace
