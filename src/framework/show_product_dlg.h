#pragma once
#include <cstdint>
#include <string>

#include "ui/dialog.h"

// The picture of a product with its name as the caption (dialog 176), opened
// by a page's "Show Product" button so the technician can check that the page
// matches the unit on the bench. Pages construct one for each showing; the
// pictures and captions are those of the product table's rows.
class ShowProductDlg : public ui::Dialog {
public:
    static constexpr int IDD = 176;
    static constexpr int IDC_PICTURE = 1312;

    // The embedded resource that holds picture id ("products/178.png").
    static std::string PictureResource(std::uint32_t id);

    ShowProductDlg();

    // Runs the dialog modally with that picture and caption; the dialog's result.
    int Show(std::uint32_t pictureId, const std::string& caption, ui::Dialog* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    std::uint32_t m_nPictureId = 0;
    std::string m_strCaption;
};
