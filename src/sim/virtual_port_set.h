#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sim/product.h"
#include "sim/virtual_device.h"

namespace sim {

// The virtual products the desktop program serves, so that a user without
// hardware can pick one on the Settings page and work every page against it.
// Each runs as a VirtualDevice (its own thread) and is published in the port
// map from COM201 up as "Virtual <page name> (COMn)" (platform::VirtualPortRegistry),
// which also lets vokarapro-cli reach it while the program runs.
//
//   sim::VirtualPortSet ports;
//   for (const auto& failure : ports.startProducts(products::ProductTable::virtualPortOffers())) ...show it...
//   ... the ports stop and are withdrawn with the set ...
class VirtualPortSet {
public:
    struct Port {
        std::string key;   // "corno": the product's registry name
        std::string name;  // "Virtual Vokara Corno"
        unsigned number = 0;  // 0: served, but the port map could not be written
        std::unique_ptr<VirtualDevice> device;

        std::string friendlyName() const;  // "Virtual Vokara Corno (COM203)"
    };

    // A product to serve: its name, how its port is shown, its maker.
    struct Offer {
        std::string key;   // "corno"
        std::string name;  // "Virtual Vokara Corno"
        std::unique_ptr<Product> (*make)() = nullptr;
    };

    VirtualPortSet() = default;
    ~VirtualPortSet();
    VirtualPortSet(const VirtualPortSet&) = delete;
    VirtualPortSet& operator=(const VirtualPortSet&) = delete;

    // Starts one port per offered product, in that order (the products'
    // twins, in page order), then the modem unit and the bootloader if the
    // engine's registry has them. Returns a text per port that could not be
    // started.
    std::vector<std::string> startProducts(const std::vector<Offer>& products = {});
    // Starts and publishes one port (the reference holds until the next add);
    // throws std::system_error when no pty or thread is to be had.
    const Port& add(const std::string& key, const std::string& name, std::shared_ptr<Product> product);
    // Withdraws and stops every port.
    void stop();

    const std::vector<Port>& ports() const { return ports_; }

private:
    std::vector<Port> ports_;
};

}  // namespace sim
