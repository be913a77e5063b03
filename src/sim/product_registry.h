#pragma once
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "sim/product.h"

namespace sim {

// The engine's own virtual products (no product page stands for them), by
// the name `vokarapro-cli simulate` takes.
struct ProductEntry {
    std::string_view name;
    std::string_view description;
    std::unique_ptr<Product> (*make)();
};

std::span<const ProductEntry> productEntries();
std::vector<std::string_view> productNames();

// A new product of that name, or null for a name not in the registry.
std::unique_ptr<Product> makeProduct(std::string_view name);

}  // namespace sim
