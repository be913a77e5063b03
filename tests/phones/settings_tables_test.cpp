// Every telephone page binds exactly the settings of its table, and each
// has a label of its own, so `show` and `diff` name every setting and never
// two alike.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>

#include "phones/alto_dlg.h"
#include "phones/basso_dlg.h"
#include "phones/corno_dlg.h"
#include "phones/corno_settings.h"
#include "phones/corno_sms_settings.h"
#include "phones/duo_dlg.h"
#include "phones/duo_settings.h"
#include "phones/ensa_dlg.h"
#include "phones/ensa_settings.h"
#include "phones/phone_image_settings.h"
#include "support/temp_dir.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"

namespace {

// make builds the page, and table returns the rows that page must bind. With child set, the rows
// belong to the page's first child page instead.
struct Case {
    const char* name;
    std::function<std::unique_ptr<CDialogProduct>()> make;
    std::span<const SettingRow> (*table)();
    bool child;  // the table is the page's child page's
};

template <class Page>
std::unique_ptr<CDialogProduct> Make() {
    return std::make_unique<Page>();
}

class SettingsTables : public ::testing::TestWithParam<Case> {
protected:
    SettingsTables() { ui::FrontEnd::install(&fe); }
    ~SettingsTables() override { ui::FrontEnd::install(nullptr); }

    testsupport::ScopedConfigHome config;
    ui::HeadlessFrontEnd fe;
};

// Each row must name a distinct control and carry a non-empty label of its own that the page
// reports for that control. The set of controls the page registers must equal the set of rows
// exactly, with none missing and none extra.
TEST_P(SettingsTables, ThePageBindsEveryRowAndNothingElseEachWithItsOwnLabel) {
    const Case& c = GetParam();
    auto made = c.make();
    made->Create();
    CDialogProduct* page = made.get();
    // at(0) throws if the page has no child pages, which fails the case.
    if (c.child) page = page->GetChildPages().at(0);

    std::set<int> rows;
    std::set<std::string> labels;
    for (const SettingRow& row : c.table()) {
        EXPECT_TRUE(rows.insert(row.id).second) << "two rows for control " << row.id;
        EXPECT_FALSE(row.label.empty()) << row.id;
        EXPECT_TRUE(labels.insert(std::string(row.label)).second) << "label \"" << row.label << "\" twice";
        EXPECT_EQ(page->GetControlLabel(row.id), row.label) << row.id;
    }
    std::set<int> bound;
    for (const auto& [id, control] : page->GetRegisteredControls()) bound.insert(id);
    EXPECT_EQ(bound, rows);
    made->DestroyWindow();
}

// The Corno page appears twice: once for its own table and once for the SMS table of its first
// child page.
INSTANTIATE_TEST_SUITE_P(Phones, SettingsTables,
                         ::testing::Values(Case{"Corno", &Make<CCornoDlg>, &CornoSettings, false},
                                           Case{"CornoSms", &Make<CCornoDlg>, &CornoSmsSettings, true},
                                           Case{"Duo", &Make<VokaraDuoDlg>, &DuoSettings, false},
                                           Case{"Ensa", &Make<VokaraEnsaDlg>, &EnsaSettings, false},
                                           Case{"Alto", &Make<CAltoDlg>, &AltoSettings, false},
                                           Case{"Basso", &Make<CBassoDlg>, &BassoSettings, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
