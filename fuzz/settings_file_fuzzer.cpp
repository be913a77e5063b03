// libFuzzer target: the settings-file reader of a page with every kind of
// bound control and a child page whose controls arrive as a named object.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "framework/button_dv.h"
#include "framework/combo_box_dv_short.h"
#include "framework/dialog_pvk_child.h"
#include "framework/edit_dv.h"
#include "framework/edit_dv_num_short.h"
#include "framework/edit_dv_vkcc.h"
#include "installed_front_end.h"

namespace {

ui::DialogTemplate Template(int id, std::vector<ui::ControlTemplate> controls) {
    ui::DialogTemplate tpl;
    tpl.id = id;
    tpl.controls = std::move(controls);
    return tpl;
}

class Child : public CDialogPVK_Child {
public:
    Child() : CDialogPVK_Child(Template(9901, {{ui::Kind::Edit, 5, ""}, {ui::Kind::Edit, 6, ""}})) {
        BindControl(5, a);
        BindControl(6, b);
    }
    std::string GetProductName() const override { return "Child"; }
    CEditDv a;
    CEditDv_VKCC b;
};

class Page : public CDialogP_VK {
public:
    Page()
        : CDialogP_VK(Template(9900, {{ui::Kind::Edit, 1, ""},
                                      {ui::Kind::CheckBox, 2, "c"},
                                      {ui::Kind::RadioButton, 3, "r0", 0, 0, 0, 0, ui::Style::Group},
                                      {ui::Kind::RadioButton, 4, "r1"},
                                      {ui::Kind::ComboBox, 7, "", 0, 0, 0, 0, 0, {"a", "b"}},
                                      {ui::Kind::Edit, 8, ""}})) {
        BindControl(1, edit);
        BindControl(2, check);
        BindControl(3, radio);
        BindControl(7, combo);
        BindControl(8, number);
    }
    std::string GetProductName() const override { return "Fuzz"; }
    bool OnInitDialog() override {
        CDialogP_VK::OnInitDialog();
        child.Create(this);
        child.SetChildInfo(0x0BB8, "SMS Data", this);
        combo.SetItemValue(0, 10);
        return true;
    }
    void LoadConfigObject(const std::string& name, std::uint32_t length, const std::uint8_t* data) override {
        if (child.IsType(name))
            child.LoadObjectRecords(data, length);
        else
            CDialogP_VK::LoadConfigObject(name, length, data);
    }
    CEditDv edit;
    CButtonDv check;
    CButtonDv radio;
    CComboBoxDv_Short combo;
    CEditDv_Num_Short number;
    Child child;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ui::HeadlessFrontEnd* front = &fuzzing::InstalledFrontEnd();
    static Page* page = [] {
        auto* p = new Page;
        p->Create();
        return p;
    }();
    // Every message box of a damaged file is recorded; a long run would
    // otherwise grow by them until it runs out of memory.
    front->clearRecords();
    page->LoadFromBytes(std::span<const std::uint8_t>(data, size));
    // What was loaded must also save again.
    (void)page->BuildSettingsFile(nullptr, 0);
    (void)page->child.GetObjectData();
    return 0;
}
