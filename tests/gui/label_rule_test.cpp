// The one label rule (ui::LabelRule) as the framework and the Qt front end
// apply it: a label names the next control in window order, never another
// label and never a control inside a group box after it. What the label names
// is its mnemonic's buddy, the label the page reports for the control, and the
// field a one-line label beside it is centred on; a unit after its field is
// centred on that field without naming it.
#include <gtest/gtest.h>

#include <QLabel>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/dialog_product.h"
#include "gui/dialog_view.h"
#include "gui/qt_front_end.h"
#include "support/temp_dir.h"
#include "ui/label_rule.h"

namespace {

using ui::Kind;
namespace St = ui::Style;

enum Id { kLabel = 40, kField = 50, kOther, kNearer, kNone = 0 };

// A page just to ask for its labels.
class LabelPage : public CDialogProduct {
public:
    explicit LabelPage(ui::DialogTemplate tpl) : CDialogProduct(std::move(tpl)) {}
    std::string GetProductName() const override { return "Labels"; }
    std::string GetFileExtension() const override { return "lbl"; }
};

struct Case {
    const char* what;
    std::vector<ui::ControlTemplate> controls;
    int named;     // what the label (id kLabel) names, kNone: nothing
    int centredOn; // the field the label is centred on, kNone: left where the template put it
};

class LabelRuleTest : public ::testing::Test {
protected:
    void SetUp() override { ui::FrontEnd::install(&frontEnd); }
    void TearDown() override { ui::FrontEnd::install(nullptr); }

    testsupport::ScopedConfigHome config;
    gui::QtFrontEnd frontEnd;
};

TEST_F(LabelRuleTest, ALabelNamesTheNextControlInWindowOrder) {
    const ui::ControlTemplate edit{Kind::Edit, kField, "", 60, 10, 50, 12, St::TabStop};
    const Case cases[] = {
        {"label before its field",
         {{Kind::StaticText, kLabel, "&Name:", 10, 12, 40, 8}, edit},
         kField, kField},
        {"label before a combo box, a nearer field of its row earlier in window order",
         {{Kind::Edit, kNearer, "", 55, 14, 20, 12, St::TabStop},
          {Kind::StaticText, kLabel, "&Type:", 10, 12, 40, 8},
          {Kind::ComboBox, kField, "", 130, 10, 60, 60, St::TabStop | St::DropDownList}},
         kField, kField},
        {"label above its field",
         {{Kind::StaticText, kLabel, "&Message:", 10, 4, 60, 8},
          {Kind::Edit, kField, "", 10, 16, 80, 12, St::TabStop}},
         kField, kNone},
        {"label before a group: it does not reach into the group",
         {{Kind::StaticText, kLabel, "&Input", 10, 12, 40, 8},
          {Kind::GroupBox, ui::IDC_STATIC, "Outputs", 55, 0, 100, 30},
          {Kind::Edit, kOther, "", 60, 10, 50, 12, St::TabStop}},
         kNone, kNone},
        {"label with no field: another label follows",
         {{Kind::Edit, kOther, "", 60, 30, 50, 12, St::TabStop},
          {Kind::StaticText, kLabel, "&Heading", 10, 12, 40, 8},
          {Kind::StaticText, ui::IDC_STATIC, "Note", 60, 30, 40, 8}},
         kNone, kNone},
        {"label with no field: the last control",
         {edit, {Kind::StaticText, kLabel, "&Last:", 120, 30, 40, 8}},
         kNone, kNone},
        {"unit after its field: centred on the field it follows, naming the check box after it",
         {edit, {Kind::StaticText, kLabel, "s", 114, 12, 10, 8},
          {Kind::CheckBox, kOther, "Break", 10, 30, 50, 10, St::TabStop}},
         kOther, kField},
        {"label before a value text",
         {{Kind::StaticText, kLabel, "Used:", 10, 12, 40, 8}, {Kind::StaticText, kField, "0%", 60, 12, 20, 8}},
         kField, kNone},
    };
    int templateId = 9540;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelPage page(ui::DialogTemplate{++templateId, "", 200, 60, c.controls});
        page.Create();
        page.ShowWindow(true);
        gui::DialogView* view = frontEnd.viewOf(page);
        ASSERT_TRUE(view);

        const auto items = ui::LabelRule::Items(c.controls);
        std::size_t label = 0;
        while (c.controls[label].id != kLabel) ++label;
        const auto named = ui::LabelRule::ControlOf(items, label);
        EXPECT_EQ(named ? c.controls[*named].id : kNone, c.named);
        // The label a page reports: the one naming the control (a check box says its own text).
        for (const ui::ControlTemplate& control : c.controls) {
            if (control.id == kLabel || control.id == ui::IDC_STATIC || control.kind == Kind::CheckBox) continue;
            std::string text = control.id == c.named ? c.controls[label].text : "";
            std::erase(text, '&');
            if (!text.empty()) text.pop_back();  // the colon
            EXPECT_EQ(page.GetControlLabel(control.id), text) << control.id;
        }

        auto* qlabel = qobject_cast<QLabel*>(view->widgetOf(kLabel));
        ASSERT_TRUE(qlabel);
        const bool mnemonic = c.controls[label].text.find('&') != std::string::npos;
        EXPECT_EQ(qlabel->buddy(), mnemonic && c.named != kNone ? view->widgetOf(c.named) : nullptr);

        const int middle = qlabel->geometry().center().y();
        if (c.centredOn != kNone) {
            const int fieldMiddle = view->widgetOf(c.centredOn)->geometry().center().y();
            EXPECT_LE(std::abs(middle - fieldMiddle), 1) << middle << " vs " << fieldMiddle;
        } else {
            EXPECT_EQ(qlabel->geometry().top(), view->units().y(c.controls[label].y));
        }
        page.DestroyWindow();
    }
}

}  // namespace
