// What a failed exchange tells beyond the product's own text: the port that
// serves this page's virtual product when another one's was chosen, and
// another program that has the port open.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "products/product_table.h"
#include "sim/scripted_product.h"
#include "sim/virtual_port_set.h"
#include "support/cli_run.h"
#include "support/device_holder.h"
#include "support/temp_dir.h"

namespace {

TEST(PortFailureCli, NamesThisPagesVirtualPortAndOtherHolders) {
    testsupport::ScopedConfigHome config;
    sim::VirtualPortSet ports;
    // A product that never answers stands for another page's twin.
    const auto& other = ports.add("alto", "Virtual Vokara Alto", std::make_shared<sim::ScriptedProduct>());
    const std::string otherCom = "COM" + std::to_string(other.number);
    const std::string otherPath = other.device->portPath();
    const unsigned ownNumber =
        ports.add("corno", "Virtual Vokara Corno", products::ProductTable::makeTwin("corno")).number;

    // A terminal program that has the port open without a lock.
    testsupport::DeviceHolder holder(otherPath);
    ASSERT_TRUE(holder.opened());

    const auto r = testsupport::runCli({"--port", otherCom, "read", "corno", "-o", (config.path() / "x.vco").string()});

    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(otherCom + " serves the Virtual Vokara Alto; this page's virtual product, the Virtual Vokara "
                                    "Corno, is on COM" + std::to_string(ownNumber)),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("is open in another program as well"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("process " + std::to_string(holder.pid())), std::string::npos) << r.err;
}

}  // namespace
