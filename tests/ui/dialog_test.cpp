/*
 * Tests ui::Dialog built from a registered template under a headless front end: radio group walks
 * and checking, the order in which notifications reach a subclass, typing filters and focus loss,
 * controls that refuse input, key routing and tab order, binding member controls, and input to
 * pages of a disabled parent. RecordingDialog logs every notification except SetFocus, with its
 * id, row and spin delta, so tests compare whole sequences. DialogTest registers the template,
 * installs the front end, creates and shows the dialog and then clears the log before each test;
 * TearDown destroys the dialog before uninstalling the front end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/combo_box.h"
#include "ui/dialog.h"
#include "ui/edit.h"
#include "ui/headless_front_end.h"
#include "ui/list_view.h"
#include "ui/spin.h"
#include "ui/template_registry.h"

namespace {

using ui::Kind;
namespace St = ui::Style;

// The id under which the template is registered and by which the dialogs below are constructed.
constexpr int kTemplate = 9001;

// Window order matters: two radio groups, a label inside the first one, a
// check box, an edit pair, a combo, a list, a spin and the two standard buttons.
ui::DialogTemplate TestTemplate() {
    // Group marks where a new group begins: the box is alone, 10, 11, the label and 12 form one
    // group, 20 and 21 another, and the check box starts the next. Edit 41 is disabled, so Tab
    // skips it.
    return ui::DialogTemplate{
        kTemplate,
        "Test",
        200,
        150,
        {
            {Kind::GroupBox, ui::IDC_STATIC, "Outputs", 0, 0, 100, 60, St::Group},
            {Kind::RadioButton, 10, "Standard", 5, 10, 60, 10, St::Group | St::TabStop},
            {Kind::RadioButton, 11, "EN81-70", 5, 20, 60, 10},
            {Kind::StaticText, ui::IDC_STATIC, "or", 5, 30, 60, 10},
            {Kind::RadioButton, 12, "Activate w DTMF", 5, 40, 60, 10},
            {Kind::RadioButton, 20, "NO", 5, 70, 30, 10, St::Group | St::TabStop},
            {Kind::RadioButton, 21, "NC", 40, 70, 30, 10},
            {Kind::CheckBox, 30, "Hotline", 5, 85, 60, 10, St::Group | St::TabStop},
            {Kind::Edit, 40, "", 5, 100, 40, 12, St::TabStop},
            {Kind::Edit, 41, "", 50, 100, 40, 12, St::TabStop | St::Disabled},
            {Kind::ComboBox, 50, "", 100, 100, 60, 50, St::TabStop | St::DropDownList, {"None", "Filter", "LMS"}},
            {Kind::ListView, 60, "", 100, 10, 90, 80, St::TabStop | St::FullRowSelect | St::SingleSel},
            {Kind::Spin, 70, "", 95, 100, 10, 12},
            {Kind::PushButton, ui::IDOK, "OK", 100, 130, 40, 14, St::TabStop | St::DefaultButton},
            {Kind::PushButton, ui::IDCANCEL, "Cancel", 150, 130, 40, 14, St::TabStop},
        }};
}

// An edit that tidies its text when it loses the focus, as the device-bound
// edits do; it records whether that happened before the dialog heard of it.
class TidyEdit : public ui::Edit {
public:
    // Not owned; set to the dialog's log in OnInitDialog.
    std::vector<std::string>* log = nullptr;

protected:
    // The text is rewritten before the entry is logged, so the log shows the control's own
    // handling ahead of the dialog's killfocus entry.
    void OnKillFocus() override {
        SetWindowText("tidy:" + GetWindowText());
        if (log) log->push_back("edit kill-focus");
    }
};

class RecordingDialog : public ui::Dialog {
public:
    // Binding before Create makes Create use this member object for template entry 40.
    RecordingDialog() : ui::Dialog(kTemplate) { BindControl(40, edit); }

    TidyEdit edit;
    std::vector<std::string> log;
    bool consumeF1 = false;

    // Short names for the log entries the tests compare against.
    static std::string Name(ui::Notify code) {
        switch (code) {
            case ui::Notify::Clicked: return "clicked";
            case ui::Notify::DoubleClicked: return "double";
            case ui::Notify::SelChange: return "selchange";
            case ui::Notify::TextChanged: return "text";
            case ui::Notify::SetFocus: return "setfocus";
            case ui::Notify::KillFocus: return "killfocus";
            case ui::Notify::ItemChanged: return "itemchanged";
            case ui::Notify::SpinDelta: return "spin";
        }
        return "?";
    }

protected:
    // Called on creation, so the edit's log pointer is wired from then on; SetUp clears the "init"
    // entry.
    bool OnInitDialog() override {
        edit.log = &log;
        log.push_back("init");
        return true;
    }
    void OnNotify(const ui::Notification& n) override {
        // SetFocus is left out to keep the logs short, but every code still goes on to the base
        // handler so the default handling runs.
        if (n.code != ui::Notify::SetFocus) {
            std::string entry = Name(n.code) + " " + std::to_string(n.id);
            if (n.item != -1) entry += " row " + std::to_string(n.item);
            if (n.code == ui::Notify::SpinDelta) entry += " delta " + std::to_string(n.delta);
            log.push_back(entry);
        }
        ui::Dialog::OnNotify(n);
    }
    // Consumes F1 only, and only when consumeF1 is set; any other key goes on to the dialog's own
    // key handling.
    bool OnKeyDown(ui::Control*, ui::Key key, unsigned) override { return consumeF1 && key == ui::Key::F1; }
    void OnOK() override { log.push_back("OnOK"); }  // a page ignores Enter
    void OnShowWindow(bool show) override { log.push_back(show ? "shown" : "hidden"); }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::TemplateRegistry::Register(TestTemplate());
        ui::FrontEnd::install(&front);
        dlg.Create();
        dlg.ShowWindow();
        // Clears the entries written by Create and ShowWindow, so expectations start from here.
        dlg.log.clear();
    }
    void TearDown() override {
        dlg.DestroyWindow();
        ui::FrontEnd::install(nullptr);
    }
    ui::Button& Radio(int id) { return dlg.Item<ui::Button>(id); }
    static std::vector<int> Ids(const std::vector<ui::Button*>& group) {
        std::vector<int> ids;
        for (auto* b : group) ids.push_back(b->GetDlgCtrlID());
        return ids;
    }

    ui::HeadlessFrontEnd front;
    RecordingDialog dlg;
};

TEST_F(DialogTest, RadioWalkStopsAtTheNextGroupAndTreatsOtherControlsAsAsked) {
    using W = ui::RadioWalk;
    // StopAtNonRadio ends at the label "or", leaving out 12; SkipNonRadio steps over it and stops
    // at 20, which starts a new group. Starting at 21 gives only 21, as the walk goes forward
    // only.
    EXPECT_EQ(Ids(dlg.RadioGroupFrom(Radio(10), W::StopAtNonRadio)), (std::vector<int>{10, 11}));
    EXPECT_EQ(Ids(dlg.RadioGroupFrom(Radio(10), W::SkipNonRadio)), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(Ids(dlg.RadioGroupFrom(Radio(20), W::SkipNonRadio)), (std::vector<int>{20, 21}));
    EXPECT_EQ(Ids(dlg.RadioGroupFrom(Radio(21), W::SkipNonRadio)), (std::vector<int>{21}));
    EXPECT_TRUE(dlg.RadioGroupFrom(dlg.Item<ui::Button>(30), W::SkipNonRadio).empty());  // not a radio button
    EXPECT_EQ(dlg.GetGroup(Radio(12)).size(), 4u);  // 10, 11, the label, 12
}

TEST_F(DialogTest, ClickingARadioButtonChecksItAloneWithinItsGroup) {
    // Checking 20 first shows that clicks in the first group leave the second alone.
    dlg.CheckDlgButton(20, 1);
    ASSERT_TRUE(dlg.Click(10));
    ASSERT_TRUE(dlg.Click(12));
    EXPECT_EQ(Radio(10).GetCheck(), 0);
    EXPECT_EQ(Radio(12).GetCheck(), 1);
    EXPECT_EQ(Radio(20).GetCheck(), 1);  // the other group is left alone
    EXPECT_EQ(dlg.GetCheckedRadioButton(10, 12), 12);
    dlg.CheckRadioButton(10, 12, 11);
    EXPECT_EQ(dlg.GetCheckedRadioButton(10, 12), 11);
    EXPECT_EQ(Radio(12).GetCheck(), 0);

    // A check box toggles on each click.
    ASSERT_TRUE(dlg.Click(30));
    EXPECT_EQ(dlg.IsDlgButtonChecked(30), 1);
    ASSERT_TRUE(dlg.Click(30));
    EXPECT_EQ(dlg.IsDlgButtonChecked(30), 0);
}

TEST_F(DialogTest, InputReachesTheSubclassAfterTheModelChanged) {
    int selectionSeen = -2;
    // Records the selection as it stands when the observer is told, which shows the model changed
    // before observers hear of it.
    dlg.Item<ui::ComboBox>(50).Observe([&](ui::Control& c, ui::Change what, int) {
        if (what == ui::Change::Selection) selectionSeen = static_cast<ui::ComboBox&>(c).GetCurSel();
    });
    auto& list = dlg.Item<ui::ListView>(60);
    for (int r = 0; r < 3; ++r) list.InsertItem(r, std::to_string(r + 1));

    dlg.Click(30);
    dlg.SelectItem(50, 2);
    // The first click on row 1 selects it, so itemchanged comes before clicked; the second click
    // finds it already selected and only logs clicked.
    dlg.ClickItem(60, 1);
    dlg.ClickItem(60, 1);  // the same row again: no selection change
    dlg.DoubleClickItem(60, 2);
    dlg.PressSpin(70, true);
    EXPECT_EQ(selectionSeen, 2);
    EXPECT_EQ(dlg.Item<ui::ComboBox>(50).GetWindowText(), "LMS");
    EXPECT_EQ(list.GetFirstSelected(), 2);
    EXPECT_EQ(dlg.Item<ui::Spin>(70).GetPos(), 1);
    // Focus moves to each control as it is used, so the previous control's killfocus appears
    // before the next control's entries.
    EXPECT_EQ(dlg.log, (std::vector<std::string>{
                           "clicked 30", "killfocus 30", "selchange 50", "killfocus 50", "itemchanged 60 row 1",
                           "clicked 60 row 1", "clicked 60 row 1", "itemchanged 60 row 2", "clicked 60 row 2",
                           "double 60 row 2", "spin 70 delta 1"}));
}

TEST_F(DialogTest, TypingFiltersAndLosingFocusRunsTheControlFirst) {
    dlg.edit.SetCharFilter([](char c) -> std::optional<char> {
        if (c >= '0' && c <= '9') return c;
        return std::nullopt;
    });
    // The filter drops 'x'; each accepted character yields its own text notification, two in all.
    EXPECT_TRUE(dlg.TypeText(40, "4x2"));
    EXPECT_EQ(dlg.edit.GetWindowText(), "42");
    // Moving focus runs TidyEdit::OnKillFocus before the dialog's killfocus notification.
    dlg.SetFocus(30);
    EXPECT_EQ(dlg.edit.GetWindowText(), "tidy:42");
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"text 40", "text 40", "edit kill-focus", "killfocus 40"}));

    // A widget that edits in place gets back what the field accepted.
    EXPECT_EQ(dlg.EditText(40, "tidy:4a2"), std::optional<std::string>("tidy:42"));
}

TEST_F(DialogTest, UnreachableControlsTakeNoInput) {
    // Each refused action returns false and logs nothing, as the checks at the end confirm.
    EXPECT_FALSE(dlg.TypeText(41, "1"));  // disabled in the template
    dlg.EnableDlgItem(30, false);
    EXPECT_FALSE(dlg.Click(30));
    dlg.ShowDlgItem(10, false);
    EXPECT_FALSE(dlg.Click(10));
    EXPECT_FALSE(dlg.Click(999));
    EXPECT_FALSE(dlg.Click(40));           // an edit is no button
    EXPECT_FALSE(dlg.SelectItem(50, 3));  // no such item
    // With the whole dialog disabled even the Cancel button refuses.
    dlg.EnableWindow(false);               // a disabled window as a whole
    EXPECT_FALSE(dlg.Click(ui::IDCANCEL));
    EXPECT_TRUE(dlg.log.empty());
    EXPECT_EQ(dlg.IsDlgButtonChecked(30), 0);
}

TEST_F(DialogTest, KeysGoToTheHandlerFirstThenTheDialogsOwnKeys) {
    dlg.consumeF1 = true;
    // F1 is consumed by the handler; Delete is neither consumed nor one of the dialog's own keys.
    EXPECT_TRUE(dlg.KeyDown(ui::Key::F1));
    EXPECT_FALSE(dlg.KeyDown(ui::Key::Delete));
    EXPECT_FALSE(dlg.KeyDown(ui::Key::Tab, ui::Mod::Ctrl));  // left for a parent the page hands it to
    EXPECT_TRUE(dlg.PreTranslateKey(ui::Key::F1));          // how a child hands a key to its parent
    EXPECT_FALSE(dlg.PreTranslateKey(ui::Key::Escape));     // without the dialog's own keys

    dlg.SetFocus(30);
    // Tab goes from 30 to 40, the next TabStop control; 41 is disabled and skipped, reaching 50;
    // Shift+Tab returns to 40.
    dlg.KeyDown(ui::Key::Tab);
    EXPECT_EQ(dlg.GetFocus()->GetDlgCtrlID(), 40);
    dlg.KeyDown(ui::Key::Tab);  // 41 is disabled
    EXPECT_EQ(dlg.GetFocus()->GetDlgCtrlID(), 50);
    dlg.KeyDown(ui::Key::Tab, ui::Mod::Shift);
    EXPECT_EQ(dlg.GetFocus()->GetDlgCtrlID(), 40);

    dlg.log.clear();
    // Focus is in 40, so pressing the default button first takes the focus away: the edit's own
    // kill-focus and the dialog's notification come before the click and OnOK.
    EXPECT_TRUE(dlg.KeyDown(ui::Key::Enter));  // the default button is IDOK: OnOK, which this page ignores
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"edit kill-focus", "killfocus 40", "clicked 1", "OnOK"}));
    dlg.KeyDown(ui::Key::Escape);  // not overridden: a modeless dialog hides
    EXPECT_FALSE(dlg.IsWindowVisible());
    // The Escape handling leaves IDCANCEL as the result.
    EXPECT_EQ(dlg.GetResult(), ui::IDCANCEL);
}

TEST(DialogBinding, BoundControlsTakeTheirTemplateEntryAndMayDieFirst) {
    ui::TemplateRegistry::Register(TestTemplate());
    ui::HeadlessFrontEnd front;
    ui::FrontEnd::install(&front);
    {
        ui::Dialog dlg(kTemplate);
        ui::ComboBox wrongKind;
        // A combo box bound to the edit entry 40 makes Create throw and leaves the dialog
        // uncreated.
        dlg.BindControl(40, wrongKind);
        EXPECT_THROW(dlg.Create(), std::logic_error);
        EXPECT_FALSE(dlg.IsCreated());
    }
    {
        ui::Dialog dlg(kTemplate);
        {
            ui::Button radio;  // one button class serves every button kind
            dlg.BindControl(21, radio);
            ASSERT_TRUE(dlg.Create());
            // The dialog hands back the bound member object, which took the text and the parent
            // from its template entry.
            EXPECT_EQ(dlg.GetDlgItem(21), &radio);
            EXPECT_TRUE(radio.IsRadioButton());
            EXPECT_EQ(radio.GetWindowText(), "NC");
            EXPECT_EQ(radio.GetParent(), &dlg);
            // Gives the radio the focus so its destruction has to clear it.
            radio.SetFocus();
        }
        // Once the radio is destroyed, the walk from 20 finds only 20, because 21 has left the
        // window order.
        EXPECT_EQ(dlg.GetDlgItem(21), nullptr);  // gone from the window order, not dangling
        EXPECT_EQ(dlg.GetFocus(), nullptr);
        EXPECT_EQ(dlg.RadioGroupFrom(dlg.Item<ui::Button>(20), ui::RadioWalk::SkipNonRadio).size(), 1u);
    }
    ui::FrontEnd::install(nullptr);
}

}  // namespace

namespace {

// A page placed in its parent's tab is out of reach while the parent is
// disabled; a dialog with a window of its own (a child page over the window)
// stays usable.
TEST(DialogReach, APageInADisabledWindowTakesNoInputAWindowOfItsOwnDoes) {
    ui::HeadlessFrontEnd fe;
    ui::FrontEnd::install(&fe);
    // The main window holds only the tab control 1001 that will host the page.
    ui::Dialog window(ui::DialogTemplate{9101, "Main", 200, 100, {{Kind::TabControl, 1001, "", 0, 0, 200, 100}}});
    const ui::DialogTemplate pageTemplate{9102, "", 150, 60, {{Kind::PushButton, 1, "&Read", 5, 5, 50, 14}}};
    ui::Dialog page(pageTemplate);
    // Uses the same template id 9102 as the page.
    ui::Dialog overlay(9102);
    window.Create();
    // The page is created into the parent's tab control; the overlay below is given only the
    // parent.
    page.Create(&window, window.GetDlgItem(1001));
    overlay.Create(&window);
    page.ShowWindow(true);
    overlay.ShowWindow(true);

    EXPECT_TRUE(page.Click(1));
    window.EnableWindow(false);
    // Disabling the parent blocks the page in its tab, while the overlay still takes the click.
    EXPECT_FALSE(page.Click(1));
    EXPECT_TRUE(overlay.Click(1));
    window.EnableWindow(true);
    EXPECT_TRUE(page.Click(1));

    overlay.DestroyWindow();
    page.DestroyWindow();
    window.DestroyWindow();
    ui::FrontEnd::install(nullptr);
}

}  // namespace
