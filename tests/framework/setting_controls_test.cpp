// A settings table's controls: limits alone for a page that starts empty,
// start values, and the bytes the shared encoders give for them.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "framework/button_dv.h"
#include "framework/combo_box_dv.h"
#include "framework/edit_dv_num_short.h"
#include "framework/setting_bytes.h"
#include "framework/setting_controls.h"
#include "test_page.h"

namespace {

using K = SettingRow::Kind;
using E = SettingRow::Encoding;
using ui::Kind;
namespace St = ui::Style;

// Five rows, one for each control kind and encoding; 101 carries parameter id 7 and the limits 1
// to 60, and 102 a length of 8.
constexpr SettingRow kRows[] = {
    {.id = 101, .kind = K::Edit, .encoding = E::Word, .label = "Delay", .param = 7, .minimum = 1, .maximum = 60, .start = "5"},
    {.id = 102, .kind = K::Edit, .encoding = E::Text, .label = "Name", .length = 8, .start = "Lift", .flags = SettingRow::kCut},
    {.id = 103, .kind = K::Choice, .encoding = E::Word, .label = "Type", .start = "2"},
    {.id = 104, .kind = K::Choice, .encoding = E::Text, .label = "Input", .start = "Input 2"},
    {.id = 105, .kind = K::Check, .encoding = E::Word, .label = "Hotline", .start = "1"},
};

// Members are built in declaration order, so the front end exists before the page and outlives it.
class SettingControlsTest : public ::testing::Test {
protected:
    SettingControlsTest()
        : page(fwtest::MakeTemplate(
              4711, {{Kind::Edit, 101, "", 5, 5, 40, 12, St::TabStop},
                     {Kind::Edit, 102, "", 5, 20, 40, 12, St::TabStop},
                     {Kind::ComboBox, 103, "", 5, 35, 40, 60, St::DropDownList, {"A", "B", "C"}},
                     {Kind::ComboBox, 104, "", 5, 50, 40, 60, St::DropDownList, {"Not Used", "Input 1", "Input 2"}},
                     {Kind::CheckBox, 105, "Hotline", 5, 65, 40, 10, St::TabStop}})) {
        // settings binds its controls to the page first; Create then builds the window around
        // them.
        settings.Bind(page);
        page.Create();
    }
    // The window is destroyed before the members themselves go away.
    ~SettingControlsTest() override { page.DestroyWindow(); }

    // Copies the registered control's current data: GetDataLength bytes from GetData.
    std::vector<std::uint8_t> Bytes(int id) {
        CBoundValue* value = page.GetRegisteredControl(id);
        const std::uint8_t* data = value->GetData();
        return {data, data + value->GetDataLength()};
    }

    fwtest::ScopedFrontEnd frontEnd;
    fwtest::TestPage page;
    SettingControls settings{kRows};
};

TEST_F(SettingControlsTest, LimitsAloneLeaveThePageEmptyAndStartValuesFillIt) {
    // With limits alone, 101's maximum of 60 gives a text limit of 2 characters, and no field gets
    // a value.
    settings.ApplyLimits();
    auto& delay = settings.Get<CEditDv_Num_Short>(101);
    EXPECT_EQ(delay.GetMaximum(), 60u);
    EXPECT_EQ(delay.GetMinimum(), 1u);
    EXPECT_EQ(delay.GetLimitText(), 2u);
    EXPECT_EQ(settings.Get<CEditDv>(102).GetMaxLength(), 8);
    for (int id : {101, 102, 103, 104}) EXPECT_EQ(page.GetDlgItemText(id), "") << id;
    EXPECT_FALSE(page.IsDlgButtonChecked(105));

    // With start values, the Word choice 2 selects index 2, while the Text choice matches its item
    // by its text.
    settings.ApplyStartValues();
    EXPECT_EQ(page.GetDlgItemText(101), "5");
    EXPECT_EQ(page.GetDlgItemText(102), "Lift");
    EXPECT_EQ(settings.Get<CComboBoxDv>(103).GetCurSel(), 2);
    EXPECT_EQ(page.GetDlgItemText(104), "Input 2");
    EXPECT_TRUE(page.IsDlgButtonChecked(105));
    // What a twin encodes from the table is what the page's controls hold.
    for (const SettingRow& row : kRows) EXPECT_EQ(setting_bytes::Encode(row, row.start), Bytes(row.id)) << row.id;
}

// Encode with an override for 102 and a custom encoder that returns the row id less 100 and the
// value's length; five rows give five entries.
TEST(SettingBytes, AProductsOwnByteFormByWireId) {
    const auto encoded = setting_bytes::Encode(kRows, {{102, "Car"}}, [](const SettingRow& row, std::string_view value) {
        return setting_bytes::Bytes{static_cast<std::uint8_t>(row.id - 100), static_cast<std::uint8_t>(value.size())};
    });
    ASSERT_EQ(encoded.size(), 5u);
    EXPECT_EQ(encoded.at(7), (setting_bytes::Bytes{1, 1}));    // under its parameter id, its start value "5"
    EXPECT_EQ(encoded.at(102), (setting_bytes::Bytes{2, 3}));  // under its control id, "Car" over "Lift"
}

}  // namespace
