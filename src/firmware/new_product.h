#pragma once
#include <string>

#include "framework/dialog_p_vk.h"
#include "framework/edit_dv.h"
#include "framework/setting_controls.h"

// The page for a product in development: one bound edit (control 1023, which
// travels as parameter 1023) and nothing beyond the framework to read, write
// and save it. Created at start-up with the other pages; it gets no tab.
class CNewProduct : public CDialogP_VK {
public:
    static constexpr int IDD = 223;
    static constexpr int IDC_VALUE = 1023;

    CNewProduct();

    std::string GetProductName() const override { return "New Product"; }
    std::string GetFileExtension() const override { return "npd"; }

    // The dialog template (186 x 90 dialog units, no caption).
    static ui::DialogTemplate Template();

protected:
    bool OnInitDialog() override;

private:
    SettingControls m_settings;

public:
    CEditDv& m_edit;
};
