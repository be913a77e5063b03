/*
 * Checks the application's main window against a headless front end. The tests cover the tab pages
 * it creates, the tab it opens on and stores under "DefaultTab", keyboard tab switching, the
 * title, the about box and the application's run of the window. The fixture installs the headless
 * front end before each test and removes it afterwards. Pages come from app::PageSet in the order
 * kTitles lists, and helpers read the stored tab and the indices of visible pages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/application.h"
#include "app/main_window.h"
#include "app/page_set.h"
#include "app/placeholder_page.h"
#include "framework/registry_value.h"
#include "platform/version.h"
#include "support/temp_dir.h"
#include "ui/headless_front_end.h"
#include "ui/picture.h"

namespace {

using app::MainWindow;
using Type = CRegistryValue::Type;

// Tab captions are listed in tab order. Index 10 is the last, which is why 11 is the first index
// the tests expect to be rejected.
const std::vector<std::string> kTitles = {"Vokara Alto", "Vokara Basso", "Vokara Corno", "Vokara Duo",
                                          "Vokara Ensa", "Pavo1",        "Pavo2",        "Cantor",
                                          "Cantor Bus",  "Firmware Update", "Settings"};

// Counts how often its window is made.
class CountingPage : public app::PlaceholderPage {
public:
    using PlaceholderPage::PlaceholderPage;
    // Counts OnInitDialog calls, one per creation of the page's window.
    int inits = 0;

protected:
    bool OnInitDialog() override {
        ++inits;
        return true;
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ui::FrontEnd::install(&frontEnd); }
    void TearDown() override { ui::FrontEnd::install(nullptr); }

    static std::uint32_t storedTab() {
        // Seeded with a value no tab has, so a failed read also shows up as a mismatch in the
        // caller's comparison.
        std::uint32_t n = 0xDEAD;
        EXPECT_TRUE(CRegistryValue("DefaultTab", Type::Dword).ReadDword(n));
        return n;
    }
    static std::vector<int> visiblePages(const MainWindow& w) {
        std::vector<int> shown;
        for (std::size_t i = 0; i < w.GetPages().size(); ++i)
            if (w.GetPages()[i]->IsWindowVisible()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // An ASSERT inside a void helper only leaves the helper, so a failed Create lets the calling
    // test go on.
    void open(MainWindow& w) {
        ASSERT_TRUE(w.Create());
        w.ShowWindow(true);
    }

    testsupport::ScopedConfigHome config;
    ui::HeadlessFrontEnd frontEnd;
    app::PageSet pages;
};

TEST_F(MainWindowTest, FirstStartCreatesTheElevenPagesInTabOrderAndShowsTabZero) {
    MainWindow w(pages.Tabs());
    open(w);
    ui::TabControl& tabs = w.GetTabControl();
    ASSERT_EQ(tabs.GetItemCount(), app::PageSet::TabCount());
    for (int i = 0; i < app::PageSet::TabCount(); ++i) {
        EXPECT_EQ(tabs.GetItemText(i), kTitles[i]);
        CDialogProduct* page = w.GetPages()[i];
        EXPECT_TRUE(page->IsCreated());
        EXPECT_EQ(page->GetParent(), &w);
        EXPECT_EQ(page->GetHost(), &tabs);
        // All pages sit in the tab control at the one placement the window defines.
        EXPECT_EQ(page->GetPlacement(), MainWindow::PagePlacement());
    }
    EXPECT_FALSE(pages.NewProduct().IsCreated());  // no tab, no window
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(visiblePages(w), std::vector<int>{0});
    // A first start writes tab 0 to the store.
    EXPECT_EQ(storedTab(), 0u);
}

TEST_F(MainWindowTest, EachPageIsCreatedOnceAndDestroyedWithTheWindow) {
    std::vector<std::unique_ptr<CountingPage>> owned;
    std::vector<CDialogProduct*> tabs;
    for (int i = 0; i < 3; ++i) {
        // The pages are owned here, outside the window, so they can still be checked after the
        // window is gone.
        owned.push_back(std::make_unique<CountingPage>(9100 + i, std::string("P").append(std::to_string(i))));
        tabs.push_back(owned.back().get());
    }
    {
        MainWindow w(tabs);
        open(w);
        w.SelectItem(MainWindow::IDC_TAB, 2);
        w.SelectItem(MainWindow::IDC_TAB, 1);
        // Switching back to a tab shown before does not create its page again.
        for (auto& p : owned) EXPECT_EQ(p->inits, 1);
    }
    // Ending the window's scope destroys the pages' windows but not the page objects.
    for (auto& p : owned) EXPECT_FALSE(p->IsCreated());
}

TEST_F(MainWindowTest, StoredTabIsRestoredOrFallsBackToTabZero) {
    struct Case {
        const char* name;
        bool asText;
        std::uint32_t stored;
        int expected;
    };
    // Indices 0 to 10 are kept, while 11 and beyond, or a value stored as text, fall back to 0. In
    // each case the tab actually shown is then stored as a number.
    const Case cases[] = {
        {"valid", false, 7, 7},
        {"last", false, 10, 10},
        {"one past the end", false, 11, 0},
        {"huge", false, 0xFFFFFFFFu, 0},
        {"unreadable (text)", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text case writes "3", a valid index, to show that only a numeric value is read.
        if (c.asText)
            CRegistryValue("DefaultTab", Type::String).WriteString("3");
        else
            CRegistryValue("DefaultTab", Type::Dword).WriteDword(c.stored);
        MainWindow w(pages.Tabs());
        open(w);
        EXPECT_EQ(w.GetTabControl().GetCurSel(), c.expected);
        EXPECT_EQ(w.GetCurrentIndex(), c.expected);
        EXPECT_EQ(visiblePages(w), std::vector<int>{c.expected});
        EXPECT_EQ(storedTab(), static_cast<std::uint32_t>(c.expected));
    }
}

TEST_F(MainWindowTest, TabSwitchShowsOnePageAndStoresTheTab) {
    MainWindow w(pages.Tabs());
    open(w);
    ASSERT_TRUE(w.SelectItem(MainWindow::IDC_TAB, 4));
    EXPECT_EQ(visiblePages(w), std::vector<int>{4});
    EXPECT_EQ(storedTab(), 4u);
    // Index 11 is past the last tab, so the call fails and the shown page stays.
    EXPECT_FALSE(w.SelectItem(MainWindow::IDC_TAB, 11));
    EXPECT_EQ(visiblePages(w), std::vector<int>{4});
}

TEST_F(MainWindowTest, CtrlTabFromAPageWrapsAfterSettings) {
    // Starting on tab 9 puts both key presses at the end of the tab list.
    CRegistryValue("DefaultTab", Type::Dword).WriteDword(9);
    MainWindow w(pages.Tabs());
    open(w);
    auto& pagesOf = w.GetPages();
    EXPECT_TRUE(pagesOf[9]->KeyDown(ui::Key::Tab, ui::Mod::Ctrl));
    EXPECT_EQ(visiblePages(w), std::vector<int>{10});
    // With Shift added, the step from the last page lands on tab 0, and the stored tab follows.
    EXPECT_TRUE(pagesOf[10]->KeyDown(ui::Key::Tab, ui::Mod::Ctrl | ui::Mod::Shift));
    EXPECT_EQ(visiblePages(w), std::vector<int>{0});
    EXPECT_EQ(w.GetTabControl().GetCurSel(), 0);
    EXPECT_EQ(storedTab(), 0u);

    // A plain Tab on the main window is swallowed and changes nothing.
    EXPECT_TRUE(w.KeyDown(ui::Key::Tab));
    EXPECT_EQ(visiblePages(w), std::vector<int>{0});
}

TEST_F(MainWindowTest, EnterAndEscapeOnAPageDoNothing) {
    MainWindow w(pages.Tabs());
    open(w);
    CDialogProduct& page = *w.GetPages()[0];
    page.KeyDown(ui::Key::Enter);
    page.KeyDown(ui::Key::Escape);
    // Neither key hides the page or ends the window.
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_FALSE(w.IsEnded());
}

TEST_F(MainWindowTest, TitleKeepsItsBlanksAndTakesAFilePathDirectly) {
    MainWindow w(pages.Tabs());
    open(w);
    // The double blank and the trailing blank are both part of the expected title.
    const std::string bare = "Vokara Pro v2.75  Released: May  8 2006 ";
    EXPECT_EQ(frontEnd.title(), bare);
    EXPECT_EQ(w.GetWindowText(), bare);
    ASSERT_EQ(MainWindow::Get(), &w);
    // What a page calls after it opened or saved a settings file.
    CDialogProduct::SetFileTitle("/home/tech/lift 3/car.vco");
    // The path is appended right after the trailing blank, with its space kept.
    EXPECT_EQ(frontEnd.title(), bare + "/home/tech/lift 3/car.vco");
    EXPECT_EQ(w.GetWindowText(), bare + "/home/tech/lift 3/car.vco");
}

TEST_F(MainWindowTest, AboutCommandOpensTheAboutBox) {
    MainWindow w(pages.Tabs());
    open(w);
    std::string version, logo, icon;
    frontEnd.queueModalScript([&](ui::Dialog& about) {
        version = about.GetDlgItemText(app::AboutBox::IDC_VERSION);
        logo = about.Item<ui::Picture>(app::AboutBox::IDC_LOGO).GetImage();
        icon = about.Item<ui::Picture>(app::AboutBox::IDC_ICON).GetImage();
        about.Click(ui::IDOK);
    });
    // The command carries the about id with its two low bits set, and the about box still opens.
    // The queued script reads the box's text and images and then clicks OK.
    EXPECT_TRUE(w.SysCommand(MainWindow::IDM_ABOUTBOX | 0x3));
    ASSERT_EQ(frontEnd.modalRuns().size(), 1u);
    EXPECT_EQ(frontEnd.modalRuns()[0].templateId, 100);
    EXPECT_EQ(frontEnd.modalRuns()[0].caption, "About VokaraPro");
    EXPECT_EQ(frontEnd.modalRuns()[0].result, ui::IDOK);
    // The box was closed by the script's OK, not for lack of queued input.
    EXPECT_FALSE(frontEnd.modalRuns()[0].closedForLackOfInput);
    EXPECT_EQ(version, "VokaraPro Version " VOKARA_VERSION);
    EXPECT_EQ(logo, "bitmaps/158");
    EXPECT_EQ(icon, "icons/128");
    EXPECT_FALSE(w.SysCommand(0xF060));  // the close command is not ours
}

TEST_F(MainWindowTest, ApplicationRunsTheMainWindowUntilItCloses) {
    bool sawPages = false;
    frontEnd.queueModalScript([&](ui::Dialog& d) {
        // The main window runs as a modal dialog, so the queued script receives it, and closing it
        // ends the run.
        auto& w = dynamic_cast<MainWindow&>(d);
        sawPages = w.GetTabControl().GetItemCount() == app::PageSet::TabCount() && w.GetPages()[0]->IsWindowVisible();
        d.Close();
    });
    // InitInstance returns false once the window has closed. Afterwards no main window is
    // registered and no page keeps a window.
    EXPECT_FALSE(app::Application(pages).InitInstance());
    EXPECT_TRUE(sawPages);
    EXPECT_EQ(MainWindow::Get(), nullptr);
    for (CDialogProduct* page : pages.Tabs()) EXPECT_FALSE(page->IsCreated());
}

}  // namespace
