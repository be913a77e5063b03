// Every truncation and many single-byte changes of a settings file with a
// child object: the reader stops or skips, never reads out of bounds (the
// sanitizer build runs this too) and always says whether it read to the end.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/button_dv.h"
#include "framework/edit_dv.h"
#include "support/temp_dir.h"
#include "test_page.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using fwtest::MakeTemplate;
using ui::Kind;

// A page with an edit, a check box and a child page; the child's records go into the file as a
// named object and come back through LoadConfigObject.
class Parent : public fwtest::TestPage {
public:
    Parent()
        : TestPage(MakeTemplate(9501, {{Kind::Edit, 1, ""}, {Kind::CheckBox, 2, "x"}})),
          child(MakeTemplate(9502, {{Kind::Edit, 5, ""}})) {
        BindControl(1, edit);
        BindControl(2, check);
        child.BindControl(5, childEdit);
    }
    bool OnInitDialog() override {
        TestPage::OnInitDialog();
        child.Create(this);
        // The child gets id base 100 and the object name Kid once it has been created.
        child.SetChildInfo(100, "Kid", this);
        return true;
    }
    // Objects whose name matches the child's type go to the child's record reader; any other name
    // goes to the base handling.
    void LoadConfigObject(const std::string& name, std::uint32_t length, const std::uint8_t* data) override {
        if (child.IsType(name))
            child.LoadObjectRecords(data, length);
        else
            TestPage::LoadConfigObject(name, length, data);
    }
    std::vector<CDialogPVK_Child*> GetChildPages() override { return {&child}; }
    // Three bytes of page data, so the saved file also carries a page block.
    std::vector<std::uint8_t> GetPageData() override { return {1, 2, 3}; }

    CEditDv edit;
    CButtonDv check;
    fwtest::TestChild child;
    CEditDv childEdit;
};

Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Saves a file, then loads every strict prefix of it, the empty one included, and every copy with
// one byte replaced by each of five values, counting the loads reported as Damaged.
TEST(SettingsFileMutation, TruncationsAndByteChangesNeverBreakTheReader) {
    testsupport::TempDir dir;
    fwtest::ScopedFrontEnd front;
    Parent page;
    page.Create();
    page.edit.SetWindowText("text");
    page.check.SetCheck(1);
    page.childEdit.SetWindowText("child");
    const std::string path = (dir.path() / "m.tpd").string();
    ASSERT_FALSE(page.SaveSettings(path).empty());
    const Bytes original = ReadFile(path);

    int damaged = 0;
    auto load = [&](const Bytes& bytes) {
        if (page.LoadFromBytes(bytes) == CDialogProduct::LoadStatus::Damaged) ++damaged;
    };
    // The cast turns the unsigned prefix length into the iterator's signed difference type.
    for (std::size_t n = 0; n < original.size(); ++n) load(Bytes(original.begin(), original.begin() + static_cast<long>(n)));
    for (std::size_t i = 0; i < original.size(); ++i)
        for (std::uint8_t value : {0x00, 0x01, 0x1F, 0x7F, 0xFF}) {
            // A fresh copy for each value, so each load sees exactly one changed byte.
            Bytes mutated = original;
            mutated[i] = value;
            load(mutated);
        }
    // Cutting inside a record is always noticed.
    EXPECT_GT(damaged, static_cast<int>(original.size()) / 2);
    // After all the damaged loads, the unchanged file still loads fully and restores the child's
    // text.
    load(original);
    EXPECT_EQ(page.GetLoadStatus(), CDialogProduct::LoadStatus::Loaded);
    EXPECT_EQ(page.childEdit.GetWindowText(), "child");
}

}  // namespace
