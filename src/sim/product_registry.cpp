/*
 * Holds the fixed table of the engine's own products and looks them up by name. Each entry pairs a
 * name and description with a factory, so makeProduct and productEntries work from the same array
 * in table order. A caller owns every product it gets.
 */
#include "sim/product_registry.h"

#include <array>

#include "sim/application_product.h"
#include "sim/bootloader_product.h"
#include "sim/scripted_product.h"
#include "sim/sound_memory_product.h"

namespace sim {
namespace {

// No rules and no baud rates are set, so every good frame reaches the echo fallback at any rate,
// and bad-checksum frames go unanswered.
std::unique_ptr<Product> makeTestProduct() {
    auto p = std::make_unique<ScriptedProduct>();
    p->setFallback(&ScriptedProduct::echo);
    return p;
}

std::unique_ptr<Product> makeSoundMemory() { return std::make_unique<SoundMemoryProduct>(); }

std::unique_ptr<Product> makeBootloader() { return std::make_unique<BootloaderProduct>(); }

// The application of one identification row: a bootloader behind it, which
// takes a moment to start after the reset request, as the real ones do.
template <std::size_t Row>
std::unique_ptr<Product> makeApplication() {
    // Row is a position in ApplicationProduct::models(); the product is made from that row's name,
    // and each table entry below fixes its row at compile time.
    auto p = ApplicationProduct::make(ApplicationProduct::models()[Row].name);
    p->setBootMs(30);
    return p;
}

// The engine's own products, which stand for no page: a test echo, the
// bootloader and the applications the firmware page replaces. The twins of
// the products are in the product table (products::ProductTable).
constexpr std::array kProducts{
    ProductEntry{"test", "answers every frame with the frame itself, at any baud rate", &makeTestProduct},
    ProductEntry{"bootloader", "a product waiting in its bootloader: 0x7D, 64-byte page writes 0x90, 0x7E at 115200 baud",
                 &makeBootloader},
    ProductEntry{"sound-memory", "a 16 MB sound memory alone: 0x87 read, 0x8E write, 0x88 and 0x8C erase, 0x50 play, 0x53 stop at 115200 baud",
                 &makeSoundMemory},
    ProductEntry{"app-sst-cnv", "application of .sst.cnv.hex firmware; bootloader on the reset request", &makeApplication<0>},
    ProductEntry{"app-dudu-cnv", "application of .dudu.cnv.hex firmware; bootloader on the reset request", &makeApplication<1>},
    ProductEntry{"app-st-cnv", "application of .st.cnv.hex firmware; bootloader on the reset request", &makeApplication<2>},
    ProductEntry{"app-kb-cna", "application of .kb.cna.hex firmware (CantorBus); bootloader on the reset request", &makeApplication<3>},
    ProductEntry{"app-cna", "application of .cna.hex firmware (Cantor); bootloader on the reset request", &makeApplication<4>},
    ProductEntry{"app-vdu", "application of .vdu.hex firmware (Duo); bootloader on the reset request", &makeApplication<5>},
    ProductEntry{"app-ven", "application of .ven.hex firmware (Ensa); bootloader on the reset request", &makeApplication<6>},
    ProductEntry{"app-kb-pv1", "application of .kb.pv1.hex firmware (Pavo1Bus); bootloader on the reset request", &makeApplication<7>},
    ProductEntry{"app-pl-pv1", "application of .pl.pv1.hex firmware (Pavo1); bootloader on the reset request", &makeApplication<8>},
    ProductEntry{"app-pl-pv2", "application of .pl.pv2.hex firmware (Pavo2); bootloader on the reset request", &makeApplication<9>},
    ProductEntry{"app-r1-vbs", "application of .r1.vbs.hex firmware; bootloader on the reset request", &makeApplication<10>},
    ProductEntry{"app-r2-vbs", "application of .r2.vbs.hex firmware; bootloader on the reset request", &makeApplication<11>},
    ProductEntry{"app-r1-val", "application of .r1.val.hex firmware; bootloader on the reset request", &makeApplication<12>},
    ProductEntry{"app-r1-v-q", "application of .r1.v_q.hex firmware; bootloader on the reset request", &makeApplication<13>},
};

}  // namespace

// The array is static, so the span stays valid for the whole run.
std::span<const ProductEntry> productEntries() { return kProducts; }

// Names come in table order; they point into string literals, so they outlive the returned vector.
std::vector<std::string_view> productNames() {
    std::vector<std::string_view> names;
    for (const auto& e : kProducts) names.push_back(e.name);
    return names;
}

// This is a linear search over the table. Every name is distinct, so at most one entry matches.
// Each call runs the factory again, so two calls with one name give two separate products. An
// unknown name, the empty one included, gives null.
std::unique_ptr<Product> makeProduct(std::string_view name) {
    for (const auto& e : kProducts)
        if (e.name == name) return e.make();
    return nullptr;
}

}  // namespace sim
