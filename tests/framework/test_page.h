#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/bound_value.h"
#include "framework/dialog_p_vk.h"
#include "framework/dialog_pvk_child.h"
#include "ui/dialog_template.h"
#include "ui/front_end.h"
#include "ui/edit.h"
#include "ui/headless_front_end.h"

namespace fwtest {

// A device page made of any template; the test binds its bound controls
// before Create.
class TestPage : public CDialogP_VK {
public:
    explicit TestPage(ui::DialogTemplate tpl, std::string name = "Test Product", std::string ext = "tpd")
        : CDialogP_VK(std::move(tpl)), m_name(std::move(name)), m_ext(std::move(ext)) {}
    std::string GetProductName() const override { return m_name; }
    std::string GetFileExtension() const override { return m_ext; }

private:
    std::string m_name;
    std::string m_ext;
};

class TestChild : public CDialogPVK_Child {
public:
    explicit TestChild(ui::DialogTemplate tpl) : CDialogPVK_Child(std::move(tpl)) {}
    std::string GetProductName() const override { return "TestChild"; }
};

// A bound edit holding any bytes in any format, for lengths and formats the
// real classes never produce.
class RawValue : public ui::Edit, public CBoundValue {
public:
    std::vector<std::uint8_t> bytes;
    unsigned format = 0;
    unsigned lastSetFormat = 99;

    unsigned GetFormat() override { return format; }
    int GetDataLength() override { return static_cast<int>(bytes.size()); }
    const std::uint8_t* GetData() override { return bytes.data(); }
    void SetData(int length, const std::uint8_t* data, unsigned fmt) override {
        bytes.assign(data, data + length);
        lastSetFormat = fmt;
    }
    int GetControlId() override { return GetDlgCtrlID(); }
    std::string GetValueText() override { return std::string(bytes.begin(), bytes.end()); }
};

// Installs a headless front end for the lifetime of the object.
class ScopedFrontEnd {
public:
    ScopedFrontEnd() { ui::FrontEnd::install(&fe); }
    ~ScopedFrontEnd() { ui::FrontEnd::install(nullptr); }
    ui::HeadlessFrontEnd fe;
};

inline ui::DialogTemplate MakeTemplate(int id, std::vector<ui::ControlTemplate> controls) {
    ui::DialogTemplate tpl;
    tpl.id = id;
    tpl.width = 200;
    tpl.height = 150;
    tpl.controls = std::move(controls);
    return tpl;
}

}  // namespace fwtest
