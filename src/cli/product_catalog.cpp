#include "cli/product_catalog.h"

namespace cli {

const std::vector<ProductEntry>& ProductCatalog::all() {
    static const std::vector<ProductEntry> entries = {
        {"alto", "Vokara Alto", false},
        {"basso", "Vokara Basso", false},
        {"corno", "Vokara Corno", false},
        {"duo", "Vokara Duo", false},
        {"ensa", "Vokara Ensa", false},
        {"pavo1", "Pavo1", false},
        {"pavo2", "Pavo2", false},
        {"cantor", "Cantor", false},
        {"cantor-bus", "Cantor Bus", false},
        {"new-product", "New Product", false},
    };
    return entries;
}

const ProductEntry* ProductCatalog::find(std::string_view id) {
    for (const auto& entry : all())
        if (entry.id == id) return &entry;
    return nullptr;
}

}  // namespace cli
