/*
 * Exercises the UI control models directly, without installing a front end: combo box search, text
 * and sorting, progress bar stepping and clamping, list view rows, columns, pictures and
 * selection, edit filtering, limits and multi-line text, spin ranges, tab selection and file
 * filter parsing. Each test builds a control, drives it only through its public calls and checks
 * the resulting state.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/file_filter.h"
#include "ui/list_view.h"
#include "ui/progress_bar.h"
#include "ui/spin.h"
#include "ui/tab_control.h"

namespace {

// Six items in a fixed order; items 1 and 4 both begin with "v" in some case and item 3 is "CPC",
// which the search cases rely on.
void FillCallTypes(ui::ComboBox& combo) {
    for (const char* t : {"P100", "VOICE", "Q23", "CPC", "voice mail", "\xC4rger"}) combo.AddString(t);
}

TEST(ComboBox, SelectStringSearchesPrefixFromStartIndexCaseInsensitiveAndWraps) {
    struct Case {
        int startAfter;
        const char* prefix;
        int expected;
    };
    // startAfter is the index the search begins behind, with -1 meaning from the top. For {1, "v",
    // 4} the search starts at index 2, skips "Q23" and "CPC" and matches "voice mail"; for {4,
    // "v", 1} index 5 fails, the search wraps to 0, skips "P100" and matches "VOICE".
    const std::vector<Case> cases = {
        {-1, "v", 1},          // first match from the top
        {1, "v", 4},           // search starts behind the start index
        {4, "v", 1},           // and wraps round to the top
        {-1, "cp", 3},         // case does not matter
        {-1, "VOICE M", 4},    // a longer prefix
        {-1, "\xE4r", 5},      // Latin-1 letters fold too
        {99, "q", 2},          // a start index out of range searches everything
        {-1, "", 0},           // an empty prefix matches the first item
        {3, "", 4},
    };
    // A fresh combo for each case, so one case's selection cannot influence the next.
    for (const auto& c : cases) {
        ui::ComboBox combo;
        FillCallTypes(combo);
        EXPECT_EQ(combo.SelectString(c.startAfter, c.prefix), c.expected) << c.prefix << " after " << c.startAfter;
        EXPECT_EQ(combo.GetCurSel(), c.expected);
    }
}

TEST(ComboBox, SelectStringNotFoundKeepsSelection) {
    ui::ComboBox combo;
    FillCallTypes(combo);
    combo.SetCurSel(2);
    // No match returns CB_ERR and leaves the selection at 2.
    EXPECT_EQ(combo.SelectString(-1, "x"), ui::CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 2);
    // A prefix longer than every item can never match.
    EXPECT_EQ(combo.SelectString(-1, "VOICE MAIL AND MORE"), ui::CB_ERR);
    ui::ComboBox empty;
    EXPECT_EQ(empty.SelectString(-1, ""), ui::CB_ERR);
}

TEST(ComboBox, FindStringExactAndTextOfBothStyles) {
    ui::ComboBox combo;
    FillCallTypes(combo);
    EXPECT_EQ(combo.FindStringExact(-1, "voice"), 1);
    // Starting behind index 1, the search wraps all the way round and ends on index 1 itself.
    EXPECT_EQ(combo.FindStringExact(1, "VOICE"), 1);  // wraps back to the start item itself
    EXPECT_EQ(combo.FindStringExact(-1, "VOIC"), ui::CB_ERR);

    // Editable: picking an item writes its text; text set by the program leaves the selection.
    combo.SetCurSel(3);
    EXPECT_EQ(combo.GetWindowText(), "CPC");
    combo.SetWindowText("free text");
    EXPECT_EQ(combo.GetWindowText(), "free text");
    EXPECT_EQ(combo.GetCurSel(), 3);
    // Unlike a failed search, an out-of-range SetCurSel both returns CB_ERR and clears the
    // selection.
    EXPECT_EQ(combo.SetCurSel(17), ui::CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), ui::CB_ERR);

    // Drop-down list: the text is the selection's; setting a text selects its item or nothing.
    ui::ComboBox list;
    // With 0 as the first argument nothing is removed; DropDownList ties the text to the selected
    // item.
    list.ModifyStyle(0, ui::Style::DropDownList);
    list.AddString("None");
    list.AddString("Filter");
    EXPECT_EQ(list.GetWindowText(), "");
    // Matched case-insensitively against "Filter", so item 1 is selected.
    list.SetWindowText("filter");
    EXPECT_EQ(list.GetCurSel(), 1);
    // No item is called "LMS" in this list, so selection and text stay on "Filter".
    list.SetWindowText("LMS");
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetWindowText(), "Filter");
}

TEST(ComboBox, ItemDataAndSortedInsertFollowTheirItems) {
    ui::ComboBox combo;
    // With Sort, AddString returns the index where the item lands, so SetItemData tags the right
    // item even as later inserts reorder. The result "a", "b", "C" shows a case-insensitive order:
    // by byte value 'C' would sort before 'b'.
    combo.ModifyStyle(0, ui::Style::Sort);
    combo.SetItemData(combo.AddString("b"), 2);
    combo.SetItemData(combo.AddString("C"), 3);
    combo.SetItemData(combo.AddString("a"), 1);
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetLBText(0), "a");
    EXPECT_EQ(combo.GetLBText(2), "C");
    combo.SetCurSel(2);
    // Deleting "a" at index 0 moves "C" from 2 to 1; its selection and its data 3 move with it.
    combo.DeleteString(0);
    EXPECT_EQ(combo.GetCurSel(), 1);  // the selection moves with its item
    EXPECT_EQ(combo.GetItemData(1), 3u);
}

TEST(ProgressBar, StepWrapsPastTheTopAndPositionStaysInRange) {
    ui::ProgressBar bar;
    bar.SetRange(0, 3);
    bar.SetStep(1);
    bar.SetPos(1);
    std::vector<int> seen;
    // Range 0..3, step 1, from 1: 2, then 3, then a step past the top wraps to the lower bound 0,
    // then 1.
    for (int i = 0; i < 4; ++i) {
        bar.StepIt();
        seen.push_back(bar.GetPos());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 1}));

    // 50 is clamped to the upper bound 3; the return value is the previous position 1.
    EXPECT_EQ(bar.SetPos(50), 1);  // returns the old position
    EXPECT_EQ(bar.GetPos(), 3);
    bar.SetPos(-4);
    EXPECT_EQ(bar.GetPos(), 0);
    // Position 0 lies below the new lower bound 1 and is raised to it.
    bar.SetRange(1, 100);  // the position follows a new range
    EXPECT_EQ(bar.GetPos(), 1);
    // In a zero-width range a step has nowhere to go and the position stays 0.
    bar.SetRange(0, 0);    // a page without controls
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 0);
}

TEST(ListView, RowsColumnsPicturesAndSelection) {
    ui::ListView list;
    int changes = 0;
    // Counts every change notification; the test only checks that some arrived.
    list.Observe([&](ui::Control&, ui::Change, int) { ++changes; });
    list.InsertColumn(0, "", 35);
    list.InsertColumn(1, "Nr.", 36);
    list.InsertColumn(2, "Filename", 155);
    list.SetImageList(ui::ImageStrip{"bitmaps/182", 26, 13, 0xFFFFFF});
    for (int r = 0; r < 32; ++r) {
        list.InsertItem(r, "");
        list.SetItemText(r, 1, std::to_string(r + 1));
    }
    ASSERT_EQ(list.GetItemCount(), 32);
    EXPECT_EQ(list.GetItemText(31, 1), "32");
    // A new row has no picture, reported as -1.
    EXPECT_EQ(list.GetItemImage(5), -1);
    EXPECT_TRUE(list.SetItemImage(5, 2));
    list.SetItemText(5, 2, "gong.wav");
    EXPECT_EQ(list.GetItemImage(5), 2);
    // Column 3 and row 32 are each one past the last, and both calls refuse with false.
    EXPECT_FALSE(list.SetItemText(5, 3, "no such column"));
    EXPECT_FALSE(list.SetItemImage(32, 1));

    // Rows and columns shift as they are inserted and deleted.
    list.InsertItem(0, "");
    EXPECT_EQ(list.GetItemImage(6), 2);
    EXPECT_EQ(list.GetItemText(6, 2), "gong.wav");
    // A column inserted at 1 moves "Filename" from column 2 to 3 in every row.
    list.InsertColumn(1, "new", 20);
    EXPECT_EQ(list.GetItemText(6, 3), "gong.wav");
    list.DeleteItem(0);
    EXPECT_EQ(list.GetItemText(5, 3), "gong.wav");

    // Without SingleSel both rows stay selected, and GetNextSelected(3) finds the next selected
    // row after 3.
    list.SetItemSelected(3, true);
    list.SetItemSelected(9, true);
    EXPECT_EQ(list.GetSelectedCount(), 2);
    EXPECT_EQ(list.GetNextSelected(3), 9);
    // Once SingleSel is added, selecting row 12 clears rows 3 and 9.
    list.ModifyStyle(0, ui::Style::SingleSel);
    list.SetItemSelected(12, true);
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_EQ(list.GetFirstSelected(), 12);
    EXPECT_TRUE(list.EnsureVisible(12));
    EXPECT_EQ(list.GetEnsureVisibleRow(), 12);
    EXPECT_GT(changes, 0);
}

// A filter like the device-bound edits': digits, backspace and CR; lower
// case letters come out in upper case.
std::optional<char> DigitsAndUpper(char c) {
    // Backspace (8) and CR (13) pass through unchanged so the edit itself can act on them.
    if ((c >= '0' && c <= '9') || c == 8 || c == 13) return c;
    if (c >= 'a' && c <= 'z') return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::nullopt;
}

TEST(Edit, FilterHookAndLengthLimitApplyToTypingAndPasteOnly) {
    ui::Edit edit;
    edit.SetCharFilter(DigitsAndUpper);
    edit.SetLimitText(4);
    // Traced: '1' kept, '-' dropped, 'a' becomes 'A', '2' kept, '#' dropped, 'b' becomes 'B' and
    // fills the limit of 4, and '3' is refused.
    for (char c : std::string("1-a2#b3")) edit.TypeChar(c);
    EXPECT_EQ(edit.GetWindowText(), "1A2B");  // '-' and '#' dropped, letters rewritten, 4 at most
    // TypeChar reports whether it changed the text: refused at the limit, while backspace removes
    // the last character and succeeds.
    EXPECT_FALSE(edit.TypeChar('3'));
    EXPECT_TRUE(edit.TypeChar(8));
    EXPECT_EQ(edit.GetWindowText(), "1A2");
    // CR passes the filter, but a single-line edit has nothing to add for it.
    EXPECT_FALSE(edit.TypeChar(13));  // single-line: Enter adds nothing
    edit.SetWindowText("");
    // Paste filters each character and then stops at the limit, so "12AX" is kept and the trailing
    // '9' is lost.
    EXPECT_TRUE(edit.Paste("12a!!x9"));
    EXPECT_EQ(edit.GetWindowText(), "12AX");
    edit.SetWindowText("longer than four");  // the program is not limited
    EXPECT_EQ(edit.GetWindowText(), "longer than four");
    // Read-only blocks typing and pasting but not text set by the program.
    edit.SetReadOnly(true);
    edit.SetWindowText("");
    EXPECT_FALSE(edit.TypeChar('1'));
    EXPECT_FALSE(edit.Paste("1"));
}

TEST(Edit, AcceptEditFiltersOnlyTheInsertedRun) {
    ui::Edit edit;
    edit.SetCharFilter(DigitsAndUpper);
    edit.SetLimitText(6);
    // AcceptEdit(old, proposed) filters only the run between the common prefix and suffix: against
    // "12", "1x#2" inserts "x#", which filters to "X", giving "1X2".
    EXPECT_EQ(edit.AcceptEdit("12", "1x#2"), "1X2");      // insertion in the middle
    // Prefix "12" and suffix "34" leave the inserted run "a9876b", filtered to "A9876B"; only two
    // characters fit within the limit of 6, giving "12A934".
    EXPECT_EQ(edit.AcceptEdit("1234", "12a9876b34"), "12A934");  // cut at the limit
    EXPECT_EQ(edit.AcceptEdit("1234", "14"), "14");        // deletions always pass
    // The old text is already over the limit, yet a deletion still passes.
    EXPECT_EQ(edit.AcceptEdit("1234567", "123456"), "123456");
}

TEST(Edit, MultiLineLogAppendsAndCountsLines) {
    ui::Edit log;
    log.ModifyStyle(0, ui::Style::MultiLine | ui::Style::ReadOnly);
    int scrolledTo = -1;
    log.Observe([&](ui::Control&, ui::Change what, int index) {
        if (what == ui::Change::Scroll) scrolledTo = index;
    });
    log.AppendText("<128> Msg Standard\r\n");
    log.AppendText("<130> Msg Accepted\r\n");
    // Two lines each ending in CRLF give three lines, the last one empty, and scrolling to the end
    // reports its index 2.
    EXPECT_EQ(log.GetLineCount(), 3);
    log.ScrollToEnd();
    EXPECT_EQ(scrolledTo, 2);

    ui::Edit multi;
    multi.ModifyStyle(0, ui::Style::MultiLine);
    // A bare LF is stored as CRLF, like the one already there.
    multi.Paste("a\r\nb\nc");
    EXPECT_EQ(multi.GetWindowText(), "a\r\nb\r\nc");
    // The first backspace removes "c" and the second removes the whole CRLF pair.
    multi.TypeChar(8);
    multi.TypeChar(8);
    EXPECT_EQ(multi.GetWindowText(), "a\r\nb");  // a line break goes as a whole
}

TEST(Spin, StepsStayInRangeOrWrap) {
    ui::Spin spin;
    spin.SetRange(0, 5);
    spin.SetPos(5);
    // For an upward range DeltaFor(true) is +1; without Wrap a step past 5 stays at 5.
    spin.Step(spin.DeltaFor(true));
    EXPECT_EQ(spin.GetPos(), 5);
    spin.ModifyStyle(0, ui::Style::Wrap);
    // With Wrap a step past the upper bound lands on the lower one, and a step below the lower
    // bound lands on the upper one.
    spin.Step(1);
    EXPECT_EQ(spin.GetPos(), 0);
    spin.Step(-1);
    EXPECT_EQ(spin.GetPos(), 5);
    spin.SetRange(10, 0);  // a downward range reverses the arrows
    EXPECT_EQ(spin.DeltaFor(true), -1);
}

TEST(TabControl, RefusesAnIndexOutOfRange) {
    ui::TabControl tabs;
    // Each tab is appended at the end; the first one inserted becomes the selection.
    for (const char* t : {"Vokara Alto", "Vokara Basso", "Settings"}) tabs.InsertItem(tabs.GetItemCount(), t);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // SetCurSel returns the previous selection; index 3 is out of range, returns -1 and keeps 2.
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_EQ(tabs.SetCurSel(3), -1);
    EXPECT_EQ(tabs.GetCurSel(), 2);
}

TEST(FileFilter, ParsesThePlatformFormAndAddsTheDefaultExtension) {
    // Description and pattern alternate between bars and "||" ends the list; patterns within one
    // entry are split at ';' with spaces trimmed.
    auto filters = ui::FileFilter::Parse("Vokara Corno|*.vco|Sounds|*.qvw; *.wav|All Files (*.*)|*.*||");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].description, "Vokara Corno");
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.qvw", "*.wav"}));
    EXPECT_EQ(filters[2].patterns, (std::vector<std::string>{"*.*"}));
    EXPECT_TRUE(ui::FileFilter::Parse("").empty());
    // A description without a pattern yields no filter.
    EXPECT_EQ(ui::FileFilter::Parse("Broken|").size(), 0u);

    // The extension is added only when the last path component has none, so a dot in a directory
    // name does not count, and an empty path stays empty.
    EXPECT_EQ(ui::FileFilter::WithDefaultExtension("/tmp/x", "vco"), "/tmp/x.vco");
    EXPECT_EQ(ui::FileFilter::WithDefaultExtension("/tmp/x.txt", "vco"), "/tmp/x.txt");
    EXPECT_EQ(ui::FileFilter::WithDefaultExtension("/tmp.d/x", "vco"), "/tmp.d/x.vco");
    EXPECT_EQ(ui::FileFilter::WithDefaultExtension("", "vco"), "");
}

}  // namespace
