/*
 * Builds the New Product page: a template with one edit, bound through SettingControls built from
 * NewProductSettings, whose start values are applied when the dialog opens.
 */
#include "firmware/new_product.h"

#include "firmware/new_product_settings.h"

ui::DialogTemplate CNewProduct::Template() {
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = 186;
    tpl.height = 90;
    tpl.controls = {
        {ui::Kind::Edit, IDC_VALUE, "", 7, 7, 172, 14, ui::Style::TabStop | ui::Style::Group},
    };
    return tpl;
}

// m_edit refers into m_settings. This works only because m_settings is declared before m_edit and
// so is constructed first.
CNewProduct::CNewProduct()
    : CDialogP_VK(Template()), m_settings(NewProductSettings()), m_edit(m_settings.Get<CEditDv>(IDC_VALUE)) {
    UseSettings(m_settings);
}

bool CNewProduct::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    m_settings.ApplyStartValues();
    BackupAllControls();
    return true;
}
