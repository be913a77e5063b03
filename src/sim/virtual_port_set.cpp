#include "sim/virtual_port_set.h"

#include <system_error>
#include <utility>

#include "platform/virtual_port_registry.h"
#include "sim/product_registry.h"

namespace sim {
namespace {

// The engine's own products served after the offered ones. Port numbers
// follow the order in which products are first served and are kept after that.
struct Shown {
    const char* key;
    const char* name;
};
constexpr Shown kShown[] = {
    {"modem", "Virtual Modem"},
    {"bootloader", "Virtual Bootloader"},
};

}  // namespace

std::string VirtualPortSet::Port::friendlyName() const {
    return platform::VirtualPort{number, name, device ? device->portPath() : std::string()}.friendlyName();
}

VirtualPortSet::~VirtualPortSet() { stop(); }

std::vector<std::string> VirtualPortSet::startProducts(const std::vector<Offer>& products) {
    std::vector<Offer> offers = products;
    for (const auto& shown : kShown)
        if (makeProduct(shown.key)) offers.push_back({shown.key, shown.name, nullptr});
    std::vector<std::string> failures;
    for (const auto& offer : offers) {
        std::shared_ptr<Product> product = offer.make ? offer.make() : makeProduct(offer.key);
        if (!product) continue;
        try {
            add(offer.key, offer.name, std::move(product));
        } catch (const std::system_error& e) {
            failures.push_back(offer.name + " could not be started: " + e.what());
        }
    }
    return failures;
}

const VirtualPortSet::Port& VirtualPortSet::add(const std::string& key, const std::string& name,
                                               std::shared_ptr<Product> product) {
    Port port{key, name, 0, std::make_unique<VirtualDevice>(std::move(product))};
    port.device->start();
    port.number = platform::VirtualPortRegistry::publish(key, name, port.device->portPath());
    ports_.push_back(std::move(port));
    return ports_.back();
}

void VirtualPortSet::stop() {
    // Withdrawn first, so no instance opens a port that is about to go.
    for (auto& port : ports_) platform::VirtualPortRegistry::withdraw(port.number);
    for (auto& port : ports_) port.device->stop();
    ports_.clear();
}

}  // namespace sim
