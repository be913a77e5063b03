#include "cli/command_table.h"
#include "cli/usage_error.h"

namespace cli {

int rawCommand(CliContext&, const std::vector<std::string>&) { throw UsageError("raw: not available in this build"); }

}  // namespace cli
