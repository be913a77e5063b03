/*
 * Builds the product dialog's template (a picture control and a Close button) and registers it
 * while this file's statics are initialised. Show stores the picture id and caption and runs the
 * dialog modally. OnInitDialog, reached while DoModal runs, reads those two fields, so Show must
 * set them before DoModal.
 */
#include "framework/show_product_dlg.h"

#include "ui/picture.h"
#include "ui/template_registry.h"

namespace {

ui::DialogTemplate ShowProductTemplate() {
    using ui::Kind;
    namespace St = ui::Style;
    return ui::DialogTemplate{
        ShowProductDlg::IDD,
        "Product",
        220,
        264,
        {
            {Kind::Picture, ShowProductDlg::IDC_PICTURE, "", 7, 7, 206, 229, St::CenterImage},
            {Kind::PushButton, ui::IDOK, "&Close", 85, 243, 50, 14, St::TabStop | St::Group | St::DefaultButton},
        },
    };
}

// Registered before any page opens one, so the dialog is among every template.
const bool registered = ui::TemplateRegistry::Register(ShowProductTemplate());

}  // namespace

std::string ShowProductDlg::PictureResource(std::uint32_t id) { return "products/" + std::to_string(id) + ".png"; }

// Naming `registered` here makes every constructed dialog refer to the flag that the template's
// registration sets.
ShowProductDlg::ShowProductDlg() : ui::Dialog(IDD) { (void)registered; }

int ShowProductDlg::Show(std::uint32_t pictureId, const std::string& caption, ui::Dialog* parent) {
    m_nPictureId = pictureId;
    m_strCaption = caption;
    return DoModal(parent);
}

bool ShowProductDlg::OnInitDialog() {
    // The base initialisation runs first so that the controls exist before the picture and caption
    // are put into them.
    ui::Dialog::OnInitDialog();
    // The picture comes from the resource named by the stored id; for example, id 178 loads
    // "products/178.png".
    Item<ui::Picture>(IDC_PICTURE).SetImage(PictureResource(m_nPictureId));
    SetWindowText(m_strCaption);
    return true;
}
