#pragma once
#include <memory>

#include "sim/product.h"

// New Product's device: a parameter store holding parameter 1023 (0x91 read,
// 0x90 write), an empty text when it leaves the factory.
std::unique_ptr<sim::Product> MakeVirtualNewProduct();
