/*
 * Serves a virtual product on a port of its own until a stop signal arrives. Arguments give the
 * product, fault rules and pacing for the device, plus --NAME VALUE pairs that the product accepts
 * or refuses once it is made. The port path goes to standard output, and the port is published in
 * the virtual port registry so it can appear as COMn. After SIGINT, SIGTERM or SIGHUP the port is
 * withdrawn before the device stops.
 */
#include <csignal>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_table.h"
#include "cli/usage_error.h"
#include "platform/virtual_port_registry.h"
#include "products/product_table.h"
#include "sim/fault.h"
#include "sim/virtual_device.h"

namespace cli {
namespace {

std::string productList() {
    std::string names;
    // Names are joined with ", ", and the first gets no separator.
    for (auto name : products::ProductTable::twinNames()) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

}  // namespace

std::string simulateHelp() {
    // What each twin plays and the options of its own (--NAME VALUE), from the product table.
    std::string twins;
    for (const auto& entry : products::ProductTable::all())
        twins += "  " + std::string(entry.id) + ": " + std::string(entry.twinDescription) + "\n";
    return "\nPRODUCT is one of: " + productList() + "\n\n" + twins +
           "  modem: the modem unit in front of a virtual Duo (options --script success|no-dial-tone|not-answering,\n"
           "  --step-delay MS)\n\n" +
           std::string(sim::Fault::grammar());
}

int simulateCommand(CliContext& context, const std::vector<std::string>& args) {
    std::string productName;
    sim::DeviceOptions options;
    std::vector<std::pair<std::string, std::string>> productOptions;  // --NAME VALUE: the product's own
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fault") {
            if (i + 1 >= args.size()) throw UsageError("--fault needs a fault, for example silent@2 or trickle:20");
            try {
                // A fault the parser refuses becomes a usage error carrying the parser's own text.
                options.faults.push_back(sim::Fault::parse(args[++i]));
            } catch (const std::invalid_argument& e) {
                throw UsageError(e.what());
            }
        } else if (args[i] == "--pace") {
            options.pacing = true;
        } else if (args[i].size() > 2 && args[i].compare(0, 2, "--") == 0 && i + 1 < args.size()) {
            productOptions.emplace_back(args[i].substr(2), args[i + 1]);
            ++i;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            throw UsageError("simulate: unknown option " + args[i]);
        } else if (productName.empty()) {
            productName = args[i];
        } else {
            throw UsageError("simulate takes one product");
        }
    }
    if (productName.empty()) throw UsageError("simulate needs a product: " + productList());
    std::shared_ptr<sim::Product> product = products::ProductTable::makeTwin(productName);
    if (!product)
        throw UsageError("simulate: no virtual product \"" + productName + "\" (there are: " + productList() + ")");
    for (const auto& [name, value] : productOptions) {
        try {
            // false from setOption means an unknown name, and invalid_argument means a bad value;
            // both end as usage errors.
            if (!product->setOption(name, value)) throw UsageError("simulate: unknown option --" + name);
        } catch (const std::invalid_argument& e) {
            throw UsageError(std::string("simulate: ") + e.what());
        }
    }

    // Block the stop signals before the device's thread starts, so it inherits
    // the mask and this thread alone takes them in sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::VirtualDevice device(product, options);
    device.start();
    // std::endl flushes, so a program reading standard output gets the path before serving starts.
    context.out << device.portPath() << std::endl;
    // Listed by `ports` and reachable as COMn while this process serves it.
    const unsigned number =
        platform::VirtualPortRegistry::publish("simulate:" + productName, "Simulated " + productName, device.portPath());
    context.err << "Virtual " << productName << " serving on " << device.portPath();
    // A 0 from publish means no COM number, and then none is shown or withdrawn.
    if (number != 0) context.err << " (COM" << number << ")";
    context.err << "; stop with Ctrl+C." << std::endl;
    int signal = 0;
    // Waits for one of the three blocked signals; which one arrived is not used.
    sigwait(&stopSignals, &signal);
    // The number is withdrawn before the device stops, so it is no longer offered while the device
    // shuts down.
    if (number != 0) platform::VirtualPortRegistry::withdraw(number);
    device.stop();
    pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
    return kExitOk;
}

}  // namespace cli
