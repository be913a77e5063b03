/*
 * Checks that the product table lists exactly eight pictures with these ids and captions. It then
 * opens the picture dialog for each one under a headless front end. A queued script reads back the
 * caption and image name that the dialog shows, and the test confirms the image is a PNG resource.
 * A final case checks that Enter on the default button closes with IDOK.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/show_product_dlg.h"
#include "platform/resources.h"
#include "products/product_table.h"
#include "ui/headless_front_end.h"
#include "ui/picture.h"

TEST(ShowProductDlg, EveryPageShowsItsPictureUnderItsExactCaption) {
    const std::map<std::uint32_t, std::string> expected = {
        {178, "Vokara Alto"},
        {179, "Vokara Basso"},
        {177, "Vokara Duo"},
        {180, "Vokara Ensa"},
        {181, "Floor Display Pavo1"},
        {194, "Floor Display Pavo2"},
        {175, "Floor Announciator Cantor"},
        {195, "Floor Announciator Cantor Bus"},
    };
    std::map<std::uint32_t, std::string> table;
    for (const auto& picture : products::ProductTable::pictures()) table[picture.id] = picture.caption;
    // Comparing whole maps fails on a missing, extra or renamed entry alike.
    EXPECT_EQ(table, expected);

    ui::HeadlessFrontEnd frontEnd;
    ui::FrontEnd::install(&frontEnd);
    for (const auto& [id, caption] : expected) {
        std::string shownCaption, shownImage;
        // The script runs once the modal dialog is up, and reads caption and image before Escape
        // ends Show with IDCANCEL.
        frontEnd.queueModalScript([&](ui::Dialog& dialog) {
            shownCaption = dialog.GetWindowText();
            shownImage = dialog.Item<ui::Picture>(ShowProductDlg::IDC_PICTURE).GetImage();
            dialog.KeyDown(ui::Key::Escape);
        });
        ShowProductDlg dialog;
        EXPECT_EQ(dialog.Show(id, caption), ui::IDCANCEL);
        EXPECT_EQ(shownCaption, caption);
        auto png = platform::findResource(shownImage);
        ASSERT_TRUE(png) << shownImage << " is not among the program's resources";
        // A PNG file starts with a byte 0x89 followed by "PNG", so bytes 1 to 3 identify it.
        EXPECT_EQ(png->substr(1, 3), "PNG") << shownImage;
    }
    // Close is the default button.
    frontEnd.queueModalScript([](ui::Dialog& dialog) { dialog.KeyDown(ui::Key::Enter); });
    ShowProductDlg dialog;
    EXPECT_EQ(dialog.Show(178, "Vokara Alto"), ui::IDOK);
    EXPECT_EQ(dialog.GetTemplate().Find(ui::IDOK)->text, "&Close");
    // Uninstalls the headless front end, which lives on this test's stack.
    ui::FrontEnd::install(nullptr);
}
