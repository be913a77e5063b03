/*
 * Writes a product page's factory defaults to the -o file without opening a port; an empty
 * SaveSettings result means failure.
 */
#include <string>

#include "cli/command_table.h"
#include "cli/page_session.h"

namespace cli {

int defaultsCommand(CliContext& context, const std::vector<std::string>& args) {
    std::string product, output;
    parseProductAndOutput(args, "defaults", product, output);
    PageSession session(context, product, false);
    session.page().ApplyFactoryDefaults();
    return session.page().SaveSettings(output).empty() ? kExitFailed : kExitOk;
}

}  // namespace cli
