#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "products/product_entry.h"
#include "sim/virtual_port_set.h"

class CDialogProduct;

namespace products {

// Every product, in tab order. Adding a product is one row in
// product_table.cpp and its folder (docs/architecture.md, "Adding a product").
class ProductTable {
public:
    static std::span<const ProductEntry> all();
    static const ProductEntry* find(std::string_view id);
    // The built product whose page saves files with this extension (no dot,
    // any case), if exactly one does. Constructs no page.
    static const ProductEntry* findByExtension(std::string_view extension);

    // The firmware page: the tab after the products (it is no product).
    static std::unique_ptr<CDialogProduct> makeFirmwarePage();

    // The virtual products by name: the product twins, then the engine's own
    // (sim::makeProduct). Null for a name that is neither.
    static std::unique_ptr<sim::Product> makeTwin(std::string_view name);
    static std::vector<std::string_view> twinNames();
    // The product twins the desktop program serves on virtual ports.
    static std::vector<sim::VirtualPortSet::Offer> virtualPortOffers();

    // The "Show Product" pictures and their captions.
    struct Picture {
        std::uint32_t id;
        std::string_view caption;
    };
    static std::vector<Picture> pictures();
};

}  // namespace products
