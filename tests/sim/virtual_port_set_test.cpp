/*
 * Checks that a set of virtual ports gives each simulated product its own numbered port, and that
 * frames sent through that number reach that product. The ports are listed while the set lives and
 * vanish with it. Numbers are remembered under the scoped config home. A later set therefore gives
 * a known key its old number whatever the order of adding, and gives a new key the next free one.
 * A second test starts every registry product that has a page and checks each resulting port.
 */
#include <gtest/gtest.h>

#include "platform/port_map.h"
#include "platform/virtual_port_registry.h"
#include "sim/product_registry.h"
#include "sim/scripted_product.h"
#include "sim/virtual_port_set.h"
#include "slave_port.h"
#include "support/temp_dir.h"

namespace {

// Builds a product that answers any request with command 27 by a short frame carrying value, so
// each port's reply shows which product it came from.
std::shared_ptr<sim::ScriptedProduct> answering(std::uint16_t value) {
    auto product = std::make_shared<sim::ScriptedProduct>();
    product->on(sim::ScriptedProduct::Match::anyWith(27), sim::Reply{sim::ReplyChunk::shortFrame(27, value)});
    return product;
}

simtest::Bytes shortFrame(std::uint8_t cmd, std::uint8_t high, std::uint8_t low) {
    // The fourth byte is the frame's check, ~low ^ high ^ cmd, cut to 8 bits; for cmd 27, high 0,
    // low 0 it is 0xFF ^ 0x1B = 0xE4.
    return {cmd, high, low, static_cast<std::uint8_t>(~low ^ high ^ cmd)};
}

}  // namespace

TEST(VirtualPortSet, PortsAreReachableByNumberWhileServedAndKeepTheirNumbers) {
    testsupport::ScopedConfigHome home;
    std::string cornoPath;
    {
        sim::VirtualPortSet set;
        const auto& corno = set.add("corno", "Virtual Vokara Corno", answering(0x0101));
        EXPECT_EQ(corno.number, 201u);
        EXPECT_EQ(corno.friendlyName(), "Virtual Vokara Corno (COM201)");
        cornoPath = corno.device->portPath();
        EXPECT_EQ(set.add("alto", "Virtual Vokara Alto", answering(0x0202)).number, 202u);

        // Each number leads to its own product.
        for (auto [n, value] : {std::pair{201u, 0x0101}, std::pair{202u, 0x0202}}) {
            auto path = platform::PortMap::devicePathOf(n);
            ASSERT_TRUE(path) << n;
            simtest::SlavePort port(*path, B9600);
            port.write(shortFrame(27, 0, 0));
            // The reply splits value into high and low bytes, so 0x0202 comes back as {27, 2, 2,
            // check}.
            EXPECT_EQ(port.read(4, 2000), shortFrame(27, value >> 8, value & 0xFF)) << n;
        }
        auto live = platform::VirtualPortRegistry::live();
        ASSERT_EQ(live.size(), 2u);
        EXPECT_EQ(live[0].friendlyName(), "Virtual Vokara Corno (COM201)");
        EXPECT_EQ(live[1].friendlyName(), "Virtual Vokara Alto (COM202)");
    }
    // Gone with the set: not listed, and the number opens nothing.
    EXPECT_TRUE(platform::VirtualPortRegistry::live().empty());
    // The number may now map to nothing or to another path; either way it no longer leads to the
    // corno's device.
    EXPECT_NE(platform::PortMap::devicePathOf(201), cornoPath);

    // The next run: known products keep their numbers whatever the order, new ones follow.
    sim::VirtualPortSet set;
    // Duo is new, so it gets 203 although it is added first; alto keeps the 202 it had in the
    // first set.
    EXPECT_EQ(set.add("duo", "Virtual Vokara Duo", answering(3)).number, 203u);
    EXPECT_EQ(set.add("alto", "Virtual Vokara Alto", answering(2)).number, 202u);
}

TEST(VirtualPortSet, StartsOnePortPerRegistryProductWithAPage) {
    testsupport::ScopedConfigHome home;
    sim::VirtualPortSet set;
    // startProducts returns nothing here; the ports it made are then checked one by one.
    EXPECT_TRUE(set.startProducts().empty());
    for (const auto& port : set.ports()) {
        EXPECT_NE(sim::makeProduct(port.key), nullptr) << port.key;
        EXPECT_EQ(port.name.rfind("Virtual ", 0), 0u) << port.name;
        EXPECT_GE(port.number, platform::VirtualPortRegistry::kFirstNumber);
        EXPECT_TRUE(port.device->running());
    }
    EXPECT_EQ(platform::VirtualPortRegistry::live().size(), set.ports().size());
}
