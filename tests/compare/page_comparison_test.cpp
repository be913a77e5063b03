// A page's "Compare with file..." through the headless front end: the
// differences between what the page shows and a file of its product, side
// by side; files that cannot be compared give their message; the page on
// screen and the window's title never change.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "announcers/cantor_bus_dlg.h"
#include "announcers/dov_orovov_ova.h"
#include "compare/compare_with_file_dlg.h"
#include "compare/page_file_comparer.h"
#include "compare/shown_settings.h"
#include "displays/pavo_dlg.h"
#include "framework/dialog_p_vk.h"
#include "phones/corno_settings.h"
#include "products/product_table.h"
#include "sound/sound_clip.h"
#include "support/temp_dir.h"
#include "ui/headless_front_end.h"
#include "ui/list_view.h"

namespace {

using Row = std::array<std::string, 3>;

// What the comparison dialog showed; `shown` false when none came up.
struct Shown {
    // True only once the comparison dialog's script ran; the other fields are copied from that
    // dialog.
    bool shown = false;
    std::string summary;
    std::vector<std::string> headings;
    std::vector<Row> rows;
};

// A window with no controls that serves as the parent of every page.
class MainStandIn : public ui::Dialog {
public:
    MainStandIn() : ui::Dialog(ui::DialogTemplate{9731, "Main", 100, 100, {}}) {}
};

class PageComparison : public ::testing::Test {
protected:
    // The headless front end is installed before any window is created. Setting the comparer is
    // what makes product pages offer the compare entry, as OnlyProductPagesOfferIt shows by
    // clearing it.
    PageComparison() {
        ui::FrontEnd::install(&fe);
        main.Create();
        main.ShowWindow(true);
        CDialogP_VK::SetFileComparer(&comparer);
    }
    // Torn down in reverse: the comparer is cleared, the pages are destroyed before their parent
    // `main`, and the front end is uninstalled last.
    ~PageComparison() override {
        CDialogP_VK::SetFileComparer(nullptr);
        for (auto& page : pages) page->DestroyWindow();
        main.DestroyWindow();
        ui::FrontEnd::install(nullptr);
    }

    // The page is owned by `pages` through a unique_ptr, so the returned reference stays valid as
    // the vector grows, and the destructor destroys it.
    CDialogP_VK& Page(const char* product) {
        pages.push_back(products::ProductTable::find(product)->makePage());
        pages.back()->Create(&main);
        pages.back()->ShowWindow(true);
        return *pages.back();
    }
    std::string File(const char* name) const { return (dir.path() / name).string(); }

    // The page's context menu entry with `path` chosen in the file dialog.
    Shown CompareWith(CDialogP_VK& page, const std::string& path) {
        // The file dialog returns the queued path, and the queued script runs when the comparison
        // dialog opens modally; if none opens, `result.shown` stays false.
        Shown result;
        fe.queueFileName(path);
        // The script holds a reference to the local `result`, so it has to run within
        // ChooseMenuItem, before this function returns.
        fe.queueModalScript([&result](ui::Dialog& d) {
            auto& dialog = dynamic_cast<CompareWithFileDlg&>(d);
            auto& list = dialog.Item<ui::ListView>(CompareWithFileDlg::IDC_DIFFERENCES);
            result.shown = true;
            result.summary = dialog.GetDlgItemText(CompareWithFileDlg::IDC_SUMMARY);
            for (int c = 0; c < list.GetColumnCount(); ++c) result.headings.push_back(list.GetColumn(c).heading);
            for (int r = 0; r < list.GetItemCount(); ++r)
                result.rows.push_back({list.GetItemText(r, 0), list.GetItemText(r, 1), list.GetItemText(r, 2)});
            // Closing with IDOK lets ChooseMenuItem return.
            dialog.EndDialog(ui::IDOK);
        });
        // Snapshots of the page's settings before and after are compared by position to show that
        // comparing never alters the page.
        const auto before = compare::shownSettings(page, true);
        const std::string title = fe.title();
        EXPECT_TRUE(page.ChooseMenuItem(CDialogP_VK::ID_COMPARE_WITH_FILE));
        // The page on screen and the title are as they were.
        const auto after = compare::shownSettings(page, true);
        EXPECT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < std::min(after.size(), before.size()); ++i)
            EXPECT_EQ(after[i].value, before[i].value) << after[i].label;
        EXPECT_EQ(fe.title(), title);
        return result;
    }

    testsupport::ScopedConfigHome config;
    testsupport::TempDir dir;
    ui::HeadlessFrontEnd fe;
    MainStandIn main;
    compare::PageFileComparer comparer;
    std::vector<std::unique_ptr<CDialogP_VK>> pages;
};

TEST_F(PageComparison, AControlAgainstTheFile) {
    CDialogP_VK& page = Page("corno");
    ASSERT_EQ(page.GetContextMenu().size(), 1u);
    EXPECT_EQ(page.GetContextMenu()[0].text, CDialogP_VK::kCompareWithFileText);
    // The file is saved from the unedited page, so the first comparison finds nothing.
    ASSERT_FALSE(page.SaveSettings(File("a.vco")).empty());

    Shown equal = CompareWith(page, File("a.vco"));
    ASSERT_TRUE(equal.shown);
    EXPECT_EQ(equal.summary.rfind(CompareWithFileDlg::kNoDifferences, 0), 0u) << equal.summary;
    EXPECT_EQ(equal.headings, (std::vector<std::string>{"Setting", "On the page", "In the file"}));
    EXPECT_TRUE(equal.rows.empty());

    const SettingRow& number = CornoSettings()[0];
    page.SetDlgItemText(number.id, "112");
    Shown one = CompareWith(page, File("a.vco"));
    ASSERT_TRUE(one.shown);
    // The edited page value and the empty value in the file appear quoted, labelled with the
    // setting's own label.
    EXPECT_EQ(one.rows, (std::vector<Row>{{std::string(number.label), "\"112\"", "\"\""}}));
    // The summary counts the differences and names the product and the file's base name.
    EXPECT_EQ(one.summary, "1 setting differs between the Vokara Corno page and a.vco.");

    // Cancelled file dialog: nothing.
    fe.queueFileName("");
    EXPECT_TRUE(page.ChooseMenuItem(CDialogP_VK::ID_COMPARE_WITH_FILE));
    EXPECT_TRUE(fe.modalRuns().size() == 2u);
}

TEST_F(PageComparison, AFloorNameEditedOnThePage) {
    CDialogP_VK& page = Page("pavo1");
    ASSERT_FALSE(page.SaveSettings(File("a.pv1")).empty());
    // Picking list item 3, typing "K" and pressing Change renames floor 3 on the page only.
    page.ClickItem(CPavoDlg::IDC_FLOOR_LIST, 3);
    page.SetDlgItemText(CPavoDlg::IDC_FLOOR_NAME, "K");
    page.Click(CPavoDlg::IDC_CHANGE);
    Shown shown = CompareWith(page, File("a.pv1"));
    ASSERT_TRUE(shown.shown);
    ASSERT_EQ(shown.rows.size(), 1u);
    // Floor labels carry two digits.
    EXPECT_EQ(shown.rows[0][0], "floor 03");
    EXPECT_EQ(shown.rows[0][1], "\"K\"");
    EXPECT_NE(shown.rows[0][2], "\"K\"");
}

TEST_F(PageComparison, ASoundOnlyOnThePage) {
    auto& page = dynamic_cast<DovOrovovOva&>(Page("cantor"));
    // Each clip holds 8000 samples in the 8 kHz 8-bit format, so it lasts 1.0 s.
    auto clip = [](std::uint8_t slot, const char* name) {
        auto c = std::make_unique<SoundClip>();
        c->m_nSlot = slot;
        c->m_nFormat = SoundClip::kFormat8k8Bit;
        c->m_nCount = 8000;
        c->SetName(name);
        c->SetSamples(std::vector<std::uint8_t>(8000, 0x80));
        return c;
    };
    page.AppendClip(clip(8, "floor 1.wav"));
    // Only slot 8 is in the saved file; slot 9 is added afterwards.
    ASSERT_FALSE(page.SaveWithSounds(File("a.cantorpl"), true).empty());
    page.AppendClip(clip(9, "floor 2.wav"));
    Shown shown = CompareWith(page, File("a.cantorpl"));
    ASSERT_TRUE(shown.shown);
    // The page side shows the clip's name and duration, the file side "absent".
    EXPECT_EQ(shown.rows, (std::vector<Row>{{"sound slot 9", "\"floor 2.wav\" 1.0", "absent"}}));
}

// The Cantor Bus's fields of the selected floor and RS message echo rows
// that are compared on their own: another selection is no difference.
TEST_F(PageComparison, ASelectionIsNoDifference) {
    auto& page = dynamic_cast<CCantorBus&>(Page("cantor-bus"));
    // Both values are set before saving, so the file holds them too.
    page.GetBusData().labels[3] = "3A";
    page.GetBusData().rs[1] = {12, 2};
    ASSERT_FALSE(page.SaveSettings(File("a.cantorbus")).empty());
    // Selecting floor 3 and fixed message 1 fills the echo fields that are compared on their own.
    page.SelectFloor(3);
    page.SelectFixed(1);
    ASSERT_NE(page.GetDlgItemText(CCantorBus::IDC_FLOOR_LABEL), "");
    Shown shown = CompareWith(page, File("a.cantorbus"));
    ASSERT_TRUE(shown.shown);
    EXPECT_TRUE(shown.rows.empty()) << shown.summary;
}

// Files that cannot be compared: their message, no comparison, the page as
// it was (CompareWith checks the page and the title).
TEST_F(PageComparison, FilesThatCannotBeCompared) {
    CDialogP_VK& page = Page("corno");
    // The saved file is the source of the damaged copy below.
    ASSERT_FALSE(page.SaveSettings(File("a.vco")).empty());
    std::vector<char> bytes;
    {
        std::ifstream in(File("a.vco"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A control record cut short: its length runs past the end.
    std::ofstream(File("damaged.vco"), std::ios::binary).write(bytes.data(), 20);

    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"damaged.vco", CDialogProduct::kDamagedText},
        {"missing.vco", "Could not open the file"},
    };
    // The page is edited so a comparison would find a difference; it still holds "112" afterwards.
    page.SetDlgItemText(CornoSettings()[0].id, "112");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Clears the message boxes recorded by earlier cases, so each case expects exactly one.
        fe.clearRecords();
        Shown shown = CompareWith(page, File(c.file));
        EXPECT_FALSE(shown.shown);
        // Each file gives exactly one message box instead of the comparison dialog.
        ASSERT_EQ(fe.messageBoxes().size(), 1u);
        EXPECT_NE(fe.messageBoxes()[0].request.text.find(c.message), std::string::npos) << fe.messageBoxes()[0].request.text;
    }
    EXPECT_EQ(page.GetDlgItemText(CornoSettings()[0].id), "112");
}

TEST_F(PageComparison, AFileOfAnotherProductNamesBoth) {
    CDialogP_VK& pavo = Page("pavo1");
    ASSERT_FALSE(pavo.SaveSettings(File("other.pv1")).empty());
    CDialogP_VK& page = Page("corno");
    // The Pavo1 file is refused for the Corno page before any comparison is made.
    Shown shown = CompareWith(page, File("other.pv1"));
    EXPECT_FALSE(shown.shown);
    ASSERT_EQ(fe.messageBoxes().size(), 1u);
    EXPECT_EQ(fe.messageBoxes()[0].request.text, "The file " + File("other.pv1") +
                                                     " is a settings file of the Pavo1, not of the Vokara Corno.\n"
                                                     "Only settings of one product are compared.");
}

TEST_F(PageComparison, OnlyProductPagesOfferIt) {
    // A firmware page has no compare entry even with a comparer installed.
    auto firmware = products::ProductTable::makeFirmwarePage();
    EXPECT_TRUE(dynamic_cast<CDialogP_VK&>(*firmware).GetContextMenu().empty());
    // Without a comparer even product pages offer nothing.
    CDialogP_VK::SetFileComparer(nullptr);
    EXPECT_TRUE(Page("corno").GetContextMenu().empty());
}

}  // namespace
