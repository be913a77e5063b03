#include "cli/command_table.h"
#include "cli/usage_error.h"

namespace cli {

int simulateCommand(CliContext&, const std::vector<std::string>&) { throw UsageError("simulate: not available in this build"); }

}  // namespace cli
