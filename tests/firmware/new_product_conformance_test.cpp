// The New Product page passes the page conformance set against its twin.
#include "firmware/new_product.h"
#include "firmware/virtual_new_product.h"
#include "sim/parameter_store_product.h"
#include "support/page_fixture.h"

namespace {

// Hands the virtual product to a shared_ptr typed as the parameter-store product the fixture
// takes, so fixture and test share one twin.
std::shared_ptr<sim::ParameterStoreProduct> Twin() {
    return std::shared_ptr<sim::ParameterStoreProduct>(
        static_cast<sim::ParameterStoreProduct*>(MakeVirtualNewProduct().release()));
}

class NewProductConformance : public testsupport::PageFixture<CNewProduct, sim::ParameterStoreProduct> {
protected:
    // Gives the twin's IDC_VALUE a known text before each conformance test reads it through the
    // page.
    NewProductConformance() : PageFixture(Twin()) { product->set(CNewProduct::IDC_VALUE, testsupport::Text("from the twin")); }
};
VOKARA_PAGE_CONFORMANCE(NewProductConformance)

}  // namespace
