#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "ui/dialog.h"

// The picture of a product with its name as the caption (dialog 176), opened
// by a page's "Show Product" button so the technician can check that the page
// matches the unit on the bench. Pages construct one for each showing.
class ShowProductDlg : public ui::Dialog {
public:
    static constexpr int IDD = 176;
    static constexpr int IDC_PICTURE = 1312;

    // The pictures and the captions the pages show them with.
    struct Picture {
        std::uint32_t id;
        const char* caption;
    };
    static std::span<const Picture> Pictures();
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
