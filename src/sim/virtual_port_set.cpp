#include "sim/virtual_port_set.h"

#include <system_error>
#include <utility>

#include "platform/virtual_port_registry.h"
#include "sim/product_registry.h"

namespace sim {
namespace {

// Registry names and how the ports are shown; the numbers follow this order
// the first time a product is served and are kept after that.
struct Shown {
    const char* key;
    const char* name;
};
constexpr Shown kShown[] = {
    {"alto", "Virtual Vokara Alto"},   {"basso", "Virtual Vokara Basso"}, {"corno", "Virtual Vokara Corno"},
    {"duo", "Virtual Vokara Duo"},     {"ensa", "Virtual Vokara Ensa"},   {"pavo1", "Virtual Pavo1"},
    {"pavo2", "Virtual Pavo2"},        {"cantor", "Virtual Cantor"},      {"cantor-bus", "Virtual Cantor Bus"},
    {"modem", "Virtual Modem"},        {"bootloader", "Virtual Bootloader"},
};

}  // namespace

std::string VirtualPortSet::Port::friendlyName() const {
    return platform::VirtualPort{number, name, device ? device->portPath() : std::string()}.friendlyName();
}

VirtualPortSet::~VirtualPortSet() { stop(); }

std::vector<std::string> VirtualPortSet::startProducts() {
    std::vector<std::string> failures;
    for (const auto& shown : kShown) {
        std::shared_ptr<Product> product = makeProduct(shown.key);
        if (!product) continue;
        try {
            add(shown.key, shown.name, std::move(product));
        } catch (const std::system_error& e) {
            failures.push_back(std::string(shown.name) + " could not be started: " + e.what());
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
