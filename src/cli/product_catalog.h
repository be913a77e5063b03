#pragma once
#include <memory>
#include <string_view>
#include <vector>

class CDialogP_VK;

namespace cli {

// The product ids of the command line and the page each one stands for.
struct ProductEntry {
    std::string_view id;        // "corno"
    std::string_view pageName;  // "Vokara Corno"
    bool pageBuilt;             // false: commands that need the page refuse it
    // Makes the page object, as the desktop program does at start-up (no
    // window yet). Null while the page is not built.
    std::unique_ptr<CDialogP_VK> (*makePage)() = nullptr;
};

class ProductCatalog {
public:
    static const std::vector<ProductEntry>& all();
    static const ProductEntry* find(std::string_view id);
    // The built product whose page saves files with this extension (no dot,
    // any case), if exactly one does.
    static const ProductEntry* findByExtension(std::string_view extension);
};

}  // namespace cli
