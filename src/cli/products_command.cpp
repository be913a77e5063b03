/*
 * Prints each product id and its page name, tab-separated, one per line, and marks entries without
 * a page factory as not built yet; any argument is a usage error.
 */
#include <ostream>

#include "cli/command_table.h"
#include "cli/product_catalog.h"
#include "cli/usage_error.h"

namespace cli {

int productsCommand(CliContext& context, const std::vector<std::string>& args) {
    if (!args.empty()) throw UsageError("products takes no arguments");
    for (const auto& entry : ProductCatalog::all()) {
        context.out << entry.id << '\t' << entry.pageName;
        if (!entry.makePage) context.out << "\t(not built yet)";
        context.out << '\n';
    }
    return kExitOk;
}

}  // namespace cli
