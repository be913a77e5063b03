#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

class CDialogP_VK;
namespace sim {
class Product;
}

namespace products {

// One product, once: what the tab host, the CLI, the product image dialog and
// `simulate` know of it. A row of ProductTable (src/products/product_table.cpp).
struct ProductEntry {
    std::string_view id;           // the CLI's product id and the twin's name: "corno"
    std::string_view pageName;     // the tab's title and GetProductName(): "Vokara Corno"
    std::string_view extension;    // its settings files, without the dot: "vco"
    int dialogId = 0;              // the page's dialog template
    bool tab = true;               // false: constructed at start-up, given no tab (New Product)
    std::uint32_t picture = 0;     // "Show Product" picture (resources/products/N.png); 0: none
    std::string_view pictureCaption = {};  // its caption: "Floor Display Pavo1"
    std::uint32_t headerPicture = 0;  // the page's header bitmap (resources/bitmaps/N.png); 0: none
    // The page object, as the desktop program makes it at start-up (no window
    // yet); null while the page is not built (the tab shows a placeholder).
    std::unique_ptr<CDialogP_VK> (*makePage)() = nullptr;
    // Its virtual twin, as it leaves the factory; null while not built.
    std::unique_ptr<sim::Product> (*makeTwin)() = nullptr;
    std::string_view twinDescription = {};  // one line for `vokarapro-cli simulate`
};

}  // namespace products
