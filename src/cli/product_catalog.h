#pragma once
#include "products/product_table.h"

namespace cli {

// The product ids of the command line are those of the product table.
using ProductEntry = products::ProductEntry;
using ProductCatalog = products::ProductTable;

}  // namespace cli
