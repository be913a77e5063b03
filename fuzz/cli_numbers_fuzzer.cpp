// libFuzzer target: the command line's numbers and hex-byte strings. The
// first byte picks the upper bound; a text is accepted within it or refused
// with a UsageError, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/number_parser.h"
#include "cli/usage_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static constexpr std::uint32_t kLimits[] = {0xFF, 0xFFFF, 0xFFFFFFFF, 255, 1, 0, 1000000};
    const std::uint32_t limit = kLimits[data[0] % std::size(kLimits)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (cli::NumberParser::parse(text, limit, "the value") > limit) std::abort();
    } catch (const cli::UsageError&) {
    }
    try {
        if (cli::NumberParser::parseHexBytes(text).size() > text.size() / 2) std::abort();
    } catch (const cli::UsageError&) {
    }
    return 0;
}
