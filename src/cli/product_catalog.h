#pragma once
#include <string_view>
#include <vector>

namespace cli {

// The product ids of the command line and the page each one stands for.
struct ProductEntry {
    std::string_view id;        // "corno"
    std::string_view pageName;  // "Vokara Corno"
    bool pageBuilt;             // false: commands that need the page refuse it
};

class ProductCatalog {
public:
    static const std::vector<ProductEntry>& all();
    static const ProductEntry* find(std::string_view id);
};

}  // namespace cli
