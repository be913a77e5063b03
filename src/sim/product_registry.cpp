#include "sim/product_registry.h"

#include <array>

#include "sim/scripted_product.h"

namespace sim {
namespace {

std::unique_ptr<Product> makeTestProduct() {
    auto p = std::make_unique<ScriptedProduct>();
    p->setFallback(&ScriptedProduct::echo);
    return p;
}

// One line per product; keep the names those of `vokarapro-cli simulate`.
constexpr std::array kProducts{
    ProductEntry{"test", "answers every frame with the frame itself, at any baud rate", &makeTestProduct},
};

}  // namespace

std::span<const ProductEntry> productEntries() { return kProducts; }

std::vector<std::string_view> productNames() {
    std::vector<std::string_view> names;
    for (const auto& e : kProducts) names.push_back(e.name);
    return names;
}

std::unique_ptr<Product> makeProduct(std::string_view name) {
    for (const auto& e : kProducts)
        if (e.name == name) return e.make();
    return nullptr;
}

}  // namespace sim
