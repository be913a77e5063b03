/*
 * Checks the product table against the rest of the program. Each row's id, extension and dialog id
 * must be unique, and no id may also be an engine product name. Every picture a row names must
 * exist as a resource. Every row that builds a page must also make a twin, and that page must
 * report the row's own name, extension and dialog template. A second test checks what `simulate`
 * can serve: twin names, twin factories, and virtual port offers that lead back to rows.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "framework/dialog_p_vk.h"
#include "framework/show_product_dlg.h"
#include "platform/resources.h"
#include "products/product_table.h"
#include "sim/product.h"
#include "sim/product_registry.h"
#include "support/temp_dir.h"
#include "ui/text.h"

namespace {

using products::ProductTable;

// True when the resource lookup finds the named resource; the contents are not looked at.
bool HasResource(const std::string& name) { return platform::findResource(name).has_value(); }

// What the tab host, the CLI and `simulate` rely on: unique names, and every
// built page with its twin and a picture, saying of itself what its row says.
TEST(ProductTable, EveryBuiltProductHasATwinAPictureAndTheNamesOfItsRow) {
    // Lives until the test ends, so it covers every page built in the loop below.
    testsupport::ScopedConfigHome config;
    std::set<std::string_view> ids, extensions;
    std::set<int> dialogs;
    for (const auto& product : ProductTable::all()) {
        SCOPED_TRACE(std::string(product.id));
        // set::insert returns false in .second when the key is already present, so a repeated id,
        // extension or dialog id fails on its second row.
        EXPECT_TRUE(ids.insert(product.id).second) << "id twice";
        EXPECT_TRUE(extensions.insert(product.extension).second) << "extension twice";
        EXPECT_TRUE(dialogs.insert(product.dialogId).second) << "dialog id twice";
        // A row id that is also an engine product name fails here, so a name never means both a
        // twin and an engine product.
        EXPECT_EQ(sim::makeProduct(product.id), nullptr) << "the engine has a product of the same name";
        // A zero picture means none, and only pictures that are set are looked up.
        if (product.picture) {
            EXPECT_TRUE(HasResource(ShowProductDlg::PictureResource(product.picture)));
        }
        if (product.headerPicture) {
            EXPECT_TRUE(HasResource(ui::BitmapName(static_cast<int>(product.headerPicture)) + ".png"));
        }
        // Rows without a page builder skip every check below; the loop after this one checks their
        // extensions separately.
        if (!product.makePage) continue;
        ASSERT_NE(product.makeTwin, nullptr) << "a built page needs its virtual twin";
        EXPECT_NE(product.makeTwin(), nullptr);
        EXPECT_FALSE(product.twinDescription.empty());
        if (product.tab) {
            // Only rows with a tab must show a picture, and either kind of picture counts.
            EXPECT_TRUE(product.picture || product.headerPicture) << "a built page needs a picture";
        }
        auto page = product.makePage();
        EXPECT_EQ(page->GetProductName(), product.pageName);
        EXPECT_EQ(page->GetFileExtension(), product.extension);
        EXPECT_EQ(page->GetTemplate().id, product.dialogId);
        // The lookup must find the row from an all-upper-case extension. The unsigned char cast
        // keeps toupper defined for bytes above 0x7F. Comparing with &product requires this very
        // row, not an equal one.
        std::string upper(product.extension);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(ProductTable::findByExtension(upper), &product);
    }
    EXPECT_EQ(ProductTable::find("nonesuch"), nullptr);
    // A row without a page must never be found by extension, even though its extension is unique.
    for (const auto& product : ProductTable::all())
        if (!product.makePage) {
            EXPECT_EQ(ProductTable::findByExtension(product.extension), nullptr) << product.id;
        }
}

TEST(ProductTable, SimulateServesTheTwinsAndTheEnginesProducts) {
    const auto names = ProductTable::twinNames();
    const std::set<std::string_view> set(names.begin(), names.end());
    // These four names must always be offered by `simulate`, each with a working twin factory.
    for (const char* name : {"corno", "new-product", "test", "bootloader"}) {
        EXPECT_TRUE(set.count(name)) << name;
        EXPECT_NE(ProductTable::makeTwin(name), nullptr) << name;
    }
    for (const auto& product : ProductTable::all())
        if (!product.makePage) {
            // Twin and page come together: a row with no page builder must have no twin factory.
            EXPECT_EQ(product.makeTwin, nullptr) << product.id << ": no twin before its page";
        }
    for (const auto& offer : ProductTable::virtualPortOffers()) {
        // rfind from position 0 can only match at the start, so this is a prefix test for "Virtual
        // ".
        EXPECT_EQ(offer.name.rfind("Virtual ", 0), 0u);
        EXPECT_NE(ProductTable::find(offer.key), nullptr);
    }
}

}  // namespace
