// libFuzzer target: `show`'s own walk of a settings or object file's records
// and named objects. The first byte picks the page the values are shown
// with (none, or one of the products); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_context.h"
#include "cli/command_table.h"
#include "cli/usage_error.h"
#include "installed_front_end.h"
#include "input_file.h"
#include "link/j_exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ui::HeadlessFrontEnd* front = &fuzzing::InstalledFrontEnd();
    static fuzzing::InputFile file;
    static const char* const kProducts[] = {nullptr, "corno", "duo", "ensa", "alto", "pavo1", "pavo2", "cantor"};
    front->clearRecords();
    std::vector<std::string> args{file.hold(data + 1, size - 1)};
    if (const char* product = kProducts[data[0] % std::size(kProducts)]) {
        args.push_back("--product");
        args.push_back(product);
    }
    std::ostringstream out, err;
    cli::CliContext context{{}, out, err};
    try {
        cli::showCommand(context, args);
    } catch (const cli::UsageError&) {  // a product whose page is not built
    } catch (const JException&) {
    }
    return 0;
}
