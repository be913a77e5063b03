#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "products/product_table.h"
#include "sim/virtual_device.h"
#include "support/temp_dir.h"

namespace testsupport {

// A fixture for vokarapro-cli against the virtual product registered as
// `name` (of class Product), on a pseudo-terminal, with a temporary settings
// store and a temporary folder for files.
template <class Product>
class VirtualProductCli : public ::testing::Test {
protected:
    explicit VirtualProductCli(const char* name) {
        auto made = products::ProductTable::makeTwin(name);
        if (!dynamic_cast<Product*>(made.get()))
            throw std::logic_error(std::string("no virtual product ") + name + " of the expected class");
        product = std::shared_ptr<Product>(static_cast<Product*>(made.release()));
        device = std::make_unique<sim::VirtualDevice>(product);
        device->start();
    }

    // Runs the CLI (with --port the device unless withPort is false); the
    // streams hold this run's output afterwards.
    int Run(std::vector<std::string> args, bool withPort = true) {
        if (withPort) args.insert(args.begin(), {"--port", device->portPath()});
        out.str("");
        err.str("");
        return cli::runCli(std::move(args), out, err);
    }
    std::string Path(const char* fileName) const { return (dir.path() / fileName).string(); }

    ScopedConfigHome config;
    TempDir dir;
    std::shared_ptr<Product> product;
    std::unique_ptr<sim::VirtualDevice> device;
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace testsupport
