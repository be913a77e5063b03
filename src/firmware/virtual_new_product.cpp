/*
 * Builds the simulated New Product device as a parameter store seeded with the New Product
 * settings, encoded from an empty value set.
 */
#include "firmware/virtual_new_product.h"

#include "firmware/new_product_settings.h"
#include "framework/setting_bytes.h"
#include "sim/parameter_store_product.h"

std::unique_ptr<sim::Product> MakeVirtualNewProduct() {
    return std::make_unique<sim::ParameterStoreProduct>(setting_bytes::Encode(NewProductSettings(), {}));
}
