// The Corno page and its SMS page rendered offscreen: a picture of each, and
// a check of what makes a dialog look untidy (fields on top of each other,
// controls across a group's frame, texts cut off).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "gui/dialog_view.h"
#include "gui/qt_front_end.h"
#include "phones/corno_dlg.h"
#include "layout_faults.h"
#include "support/temp_dir.h"

namespace {

using guitest::LayoutFaults;

class CornoRender : public ::testing::Test {
protected:
    void SetUp() override { ui::FrontEnd::install(&frontEnd); }
    void TearDown() override { ui::FrontEnd::install(nullptr); }

    void Save(QWidget* window, const char* name) {
        ASSERT_TRUE(window);
        const QPixmap picture = window->grab();
        EXPECT_GT(picture.width(), 400);
        EXPECT_GT(picture.height(), 300);
        EXPECT_TRUE(picture.save(QDir(QString::fromStdString(out.path().string())).filePath(name), "PNG"));
    }

    testsupport::ScopedConfigHome config;
    testsupport::TempDir out;
    gui::QtFrontEnd frontEnd;
};

TEST_F(CornoRender, BothDialogsAreTidy) {
    CCornoDlg page;
    page.Create();
    page.ShowWindow(true);
    page.ShowSmsPage();
    CCornoSmsDataDlg& sms = page.GetSmsPage();

    for (ui::Dialog* dialog : std::vector<ui::Dialog*>{&page, &sms}) {
        SCOPED_TRACE(dialog->GetTemplateId());
        gui::DialogView* view = frontEnd.viewOf(*dialog);
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isVisible());
        for (const std::string& f : LayoutFaults(*view)) ADD_FAILURE() << f;
    }
    Save(frontEnd.windowOf(page), "corno.png");
    Save(frontEnd.windowOf(sms), "corno-sms.png");
    EXPECT_EQ(frontEnd.windowOf(sms)->windowTitle(), QStringLiteral("SMS Messages"));
    page.DestroyWindow();
}

// The SMS page over the main window: the window is disabled, the SMS page
// takes input, "&Done" gives the window back. The SMS page is created while
// the Corno page's view is not in its tab yet, which once put its window
// inside the main window's (disabled) view.
TEST_F(CornoRender, SmsPageStaysUsableOverTheDisabledWindow) {
    CCornoDlg page;
    app::MainWindow window({&page});
    window.Create();
    window.ShowWindow(true);
    ASSERT_TRUE(page.Click(CCornoDlg::IDC_SMS));
    CCornoSmsDataDlg& sms = page.GetSmsPage();
    ASSERT_TRUE(sms.IsWindowVisible());
    ASSERT_FALSE(window.IsWindowEnabled());
    QWidget* smsWindow = frontEnd.windowOf(sms);
    ASSERT_TRUE(smsWindow);
    // A window of its own over the main window, which owns it.
    EXPECT_TRUE(smsWindow->isWindow());
    EXPECT_EQ(smsWindow->parentWidget(), frontEnd.windowOf(window));
    EXPECT_EQ(frontEnd.windowOf(page), frontEnd.windowOf(window));
    EXPECT_FALSE(frontEnd.viewOf(window)->isEnabled());
    EXPECT_TRUE(smsWindow->isVisible());
    EXPECT_TRUE(smsWindow->isEnabled());
    QWidget* message = frontEnd.viewOf(sms)->widgetOf(1398);
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->isEnabled());

    qobject_cast<QAbstractButton*>(frontEnd.viewOf(sms)->widgetOf(CCornoSmsDataDlg::IDC_DONE))->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(smsWindow->isVisible());
    EXPECT_TRUE(frontEnd.viewOf(window)->isEnabled());
    window.DestroyWindow();
}

}  // namespace
