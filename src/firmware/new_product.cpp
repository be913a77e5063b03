#include "firmware/new_product.h"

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

CNewProduct::CNewProduct() : CDialogP_VK(Template()) { BindControl(IDC_VALUE, m_edit); }
