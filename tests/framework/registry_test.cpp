// The order of the control registry: the order of frames on the wire and of
// records in a settings file.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/bucket_map.h"
#include "framework/edit_dv.h"
#include "test_page.h"

namespace {

using fwtest::MakeTemplate;
using fwtest::TestPage;
using ui::Kind;

TEST(Registry, BucketsAscendingNewestFirstInsideABucket) {
    // Registration follows window order: 1023, 1040, 5, 300, 16, 289, 1.
    // Buckets: 1 and 5 -> 0; 16, 289, 300 -> 1; 1023 -> 12; 1040 -> 14.
    const std::vector<int> ids = {1023, 1040, 5, 300, 16, 289, 1};
    std::vector<ui::ControlTemplate> controls;
    for (int id : ids) controls.push_back({Kind::Edit, id, ""});
    controls.push_back({Kind::Edit, 77, ""});  // not bound: not registered
    fwtest::ScopedFrontEnd front;
    TestPage page(MakeTemplate(9301, controls));
    std::vector<std::unique_ptr<CEditDv>> edits;
    for (int id : ids) {
        edits.push_back(std::make_unique<CEditDv>());
        page.BindControl(id, *edits.back());
    }
    page.Create();

    // Collects the ids in iteration order and checks that each entry's key matches the control's
    // own id.
    std::vector<int> order;
    for (auto& [id, control] : page.GetRegisteredControls()) {
        order.push_back(id);
        EXPECT_EQ(control->GetControlId(), id);
    }
    // Inside bucket 0 the registration order 5, 1 comes out reversed, and inside bucket 1 so does
    // 300, 16, 289; the buckets themselves run 0, 1, 12, 14.
    EXPECT_EQ(order, (std::vector<int>{1, 5, 289, 16, 300, 1023, 1040}));
    EXPECT_EQ(page.GetRegisteredCount(), 7);
    // Id 77 is in the template but was never bound, so the count stays 7 and the lookup gives
    // nullptr.
    EXPECT_EQ(page.GetRegisteredControl(77), nullptr);
    page.DestroyWindow();
}

// Setting key 0 again replaces its value in place: 272, added later to the same bucket, stays in
// front instead of 0 moving ahead as a new entry would.
TEST(Registry, ReplacingAKeyKeepsItsPlace) {
    framework::BucketMap<int> map;
    map.Set(0, 1);
    map.Set(272, 2);  // 272 / 16 = 17 -> bucket 0, in front of 0
    map.Set(0, 3);
    const auto entries = map.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (std::pair<std::uint32_t, int>{272, 2}));
    EXPECT_EQ(entries[1], (std::pair<std::uint32_t, int>{0, 3}));
    // BucketOf is (key / 16) % 17 even at the top of the unsigned 32-bit range.
    EXPECT_EQ(framework::BucketMap<int>::BucketOf(0xFFFFFFFFu), (0xFFFFFFFFu / 16) % 17);
}

TEST(Registry, CtrlTabGoesToTheParentAndEnterAndEscapeDoNothing) {
    fwtest::ScopedFrontEnd front;
    // A parent dialog that counts the Ctrl+Tab presses it receives and reports every key as
    // handled.
    struct Host : ui::Dialog {
        Host() : ui::Dialog(MakeTemplate(9302, {})) {}
        int ctrlTabs = 0;
        bool OnKeyDown(ui::Control*, ui::Key key, unsigned mods) override {
            if (key == ui::Key::Tab && (mods & ui::Mod::Ctrl)) ++ctrlTabs;
            return true;
        }
    } host;
    host.Create();
    CEditDv edit;
    TestPage page(MakeTemplate(9303, {{Kind::Edit, 1, "", 0, 0, 0, 0, ui::Style::TabStop}}));
    page.BindControl(1, edit);
    page.Create(&host);
    page.ShowWindow(true);
    page.SetFocus(1);
    // Ctrl+Tab pressed in the page returns true and reaches the host's OnKeyDown exactly once.
    EXPECT_TRUE(page.KeyDown(ui::Key::Tab, ui::Mod::Ctrl));
    EXPECT_EQ(host.ctrlTabs, 1);
    // Enter and Escape must leave the page visible and not ended.
    page.KeyDown(ui::Key::Enter);
    page.KeyDown(ui::Key::Escape);
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_FALSE(page.IsEnded());
}

}  // namespace
