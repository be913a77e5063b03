// The Corno page passes the page conformance set against its twin.
#include "phones/corno_dlg.h"
#include "phones/virtual_corno.h"
#include "support/page_fixture.h"

namespace {

class CornoConformance : public testsupport::PageFixture<CCornoDlg, sim::VirtualCorno> {
protected:
    void SetDefault() override { page.SetDefault(); }
};
VOKARA_PAGE_CONFORMANCE(CornoConformance)

}  // namespace
