/*
 * Keeps a fixed list of product ids and page names with a built flag; only built entries carry a
 * factory that makes a fresh page. Lookup by id scans the list in order. Lookup by file extension
 * makes each built page just to ask for its extension.
 */
#include "cli/product_catalog.h"

#include "firmware/new_product.h"
#include "phones/corno_dlg.h"
#include "ui/text.h"

namespace cli {
namespace {

// One factory per built page.
std::unique_ptr<CDialogP_VK> makeNewProduct() { return std::make_unique<CNewProduct>(); }
std::unique_ptr<CDialogP_VK> makeCorno() { return std::make_unique<CCornoDlg>(); }

}  // namespace

const std::vector<ProductEntry>& ProductCatalog::all() {
    // Built on the first call and kept for the program's life, so the entry pointers that find and
    // findByExtension return stay valid.
    static const std::vector<ProductEntry> entries = {
        {"alto", "Vokara Alto", false},
        {"basso", "Vokara Basso", false},
        {"corno", "Vokara Corno", true, &makeCorno},
        {"duo", "Vokara Duo", false},
        {"ensa", "Vokara Ensa", false},
        {"pavo1", "Pavo1", false},
        {"pavo2", "Pavo2", false},
        {"cantor", "Cantor", false},
        {"cantor-bus", "Cantor Bus", false},
        {"new-product", "New Product", true, &makeNewProduct},
    };
    return entries;
}

const ProductEntry* ProductCatalog::find(std::string_view id) {
    for (const auto& entry : all())
        if (entry.id == id) return &entry;
    return nullptr;
}

const ProductEntry* ProductCatalog::findByExtension(std::string_view extension) {
    const ProductEntry* found = nullptr;
    for (const auto& entry : all()) {
        if (!entry.makePage) continue;
        if (!ui::EqualsNoCase(entry.makePage()->GetFileExtension(), extension)) continue;
        // Extensions compare without case. A second built page with the same extension makes the
        // answer ambiguous, so nullptr is returned; no match also gives nullptr.
        if (found) return nullptr;
        found = &entry;
    }
    return found;
}

}  // namespace cli
