#include "firmware/virtual_new_product.h"

#include "firmware/new_product.h"
#include "sim/parameter_store_product.h"

std::unique_ptr<sim::Product> MakeVirtualNewProduct() {
    return std::make_unique<sim::ParameterStoreProduct>(
        sim::ParameterStoreProduct::Parameters{{CNewProduct::IDC_VALUE, sim::Bytes{0}}});
}
