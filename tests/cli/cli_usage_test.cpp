/*
 * Tests the command-line tool's argument handling: exit status 0 for help and version, 2 for usage
 * errors, which stream each text goes to, per-command help, the product list, and the number,
 * hex-byte and remote-target parsers called directly. Every run goes through `runCli`, which
 * reports status, standard output and standard error.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_app.h"
#include "cli/global_options.h"
#include "cli/number_parser.h"
#include "cli/usage_error.h"
#include "platform/version.h"
#include "support/cli_run.h"

namespace {

using testsupport::runCli;
auto run = [](std::vector<std::string> args) { return runCli(std::move(args)); };

TEST(CliUsage, ExitStatusesAndStreams) {
    auto help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: vokarapro-cli"), std::string::npos);

    // Without a command the run is a usage error and prints nothing to standard output.
    auto none = run({});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.out.empty());

    auto unknown = run({"frobnicate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown command \"frobnicate\""), std::string::npos);

    // `--yes` and `--no` exclude each other, and `--port` without a value is incomplete.
    EXPECT_EQ(run({"--yes", "--no", "products"}).status, 2);
    EXPECT_EQ(run({"products", "--port"}).status, 2);
}

TEST(CliUsage, VersionAndUnknownOptions) {
    auto version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vokarapro-cli " VOKARA_VERSION "\n");

    auto option = run({"--frobnicate", "products"});
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.err.find("unknown option --frobnicate"), std::string::npos) << option.err;
    auto commandOption = run({"simulate", "-x", "corno"});
    EXPECT_EQ(commandOption.status, 2);
    EXPECT_NE(commandOption.err.find("unknown option -x"), std::string::npos) << commandOption.err;

    // Product options are the product's own: refused before anything is served.
    auto firmware = run({"simulate", "pavo1", "--firmware", "two"});
    EXPECT_EQ(firmware.status, 2);
    EXPECT_NE(firmware.err.find("--firmware takes a version such as 2.20"), std::string::npos) << firmware.err;
    EXPECT_TRUE(firmware.out.empty());
    // The same option is unknown to a product that does not take it.
    auto foreign = run({"simulate", "corno", "--firmware", "2.20"});
    EXPECT_EQ(foreign.status, 2);
    EXPECT_NE(foreign.err.find("unknown option --firmware"), std::string::npos) << foreign.err;
}

// Every command explains itself with its own options, whichever way asked.
TEST(CliUsage, EveryCommandHasItsOwnHelp) {
    // Each command's help starts with the usage line naming that command, and "help COMMAND"
    // prints the identical text.
    for (const char* command : {"ports", "products", "read", "write", "defaults", "show", "flash", "raw", "simulate"}) {
        auto help = run({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out.find(std::string("usage: vokarapro-cli [global options] ") + command), 0u)
            << command << ": " << help.out;
        EXPECT_EQ(run({"help", command}).out, help.out) << command;
    }
    EXPECT_NE(run({"read", "--help"}).out.find("-o, --output FILE"), std::string::npos);
    EXPECT_NE(run({"flash", "--help"}).out.find("--builtin N"), std::string::npos);
    const auto simulate = run({"simulate", "--help"}).out;
    // The simulate help spells out its fault grammar and product names.
    for (const char* grammar : {"KIND[:NUMBER][@RANGE]", "bad-checksum", "trickle:MS", "N-M", "corno"})
        EXPECT_NE(simulate.find(grammar), std::string::npos) << grammar;
    // Each twin's own options are told, not only the Pavo1's.
    for (const char* option : {"--firmware", "--alarm-answer", "--chips", "--script", "--step-delay"})
        EXPECT_NE(simulate.find(option), std::string::npos) << option;
}

TEST(CliUsage, ProductsListsEveryIdWithItsPage) {
    auto r = run({"products"});
    ASSERT_EQ(r.status, 0);
    // Each line is the product id, a tab and the product's name.
    for (const char* line : {"alto\tVokara Alto", "cantor-bus\tCantor Bus", "new-product\tNew Product"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

// `parse` takes decimal or hex with a 0x or 0X prefix up to the given maximum inclusive; an empty
// string, a bare prefix, values above 255, trailing letters, a minus sign and overflowing digits
// all throw UsageError.
TEST(CliNumbers, DecimalHexAndRanges) {
    EXPECT_EQ(cli::NumberParser::parse("26", 255, "CMD"), 26u);
    EXPECT_EQ(cli::NumberParser::parse("0x1B", 255, "CMD"), 27u);
    EXPECT_EQ(cli::NumberParser::parse("0XfF", 255, "CMD"), 255u);
    for (const char* bad : {"", "0x", "256", "12a", "-1", "0x100", "99999999999999999999"})
        EXPECT_THROW(cli::NumberParser::parse(bad, 255, "CMD"), cli::UsageError) << bad;
}

// Bytes are pairs of hex digits, optionally separated by spaces; a lone digit or a pair split by a
// space is refused, and the empty string gives no bytes.
TEST(CliNumbers, HexBytes) {
    EXPECT_EQ(cli::NumberParser::parseHexBytes("34 12"), (std::vector<std::uint8_t>{0x34, 0x12}));
    EXPECT_EQ(cli::NumberParser::parseHexBytes("3412ab"), (std::vector<std::uint8_t>{0x34, 0x12, 0xAB}));
    EXPECT_TRUE(cli::NumberParser::parseHexBytes("").empty());
    for (const char* bad : {"3", "3 412", "zz", "34 1"})
        EXPECT_THROW(cli::NumberParser::parseHexBytes(bad), cli::UsageError) << bad;
    // 512 digits, that is 256 bytes, are more than it accepts.
    EXPECT_THROW(cli::NumberParser::parseHexBytes(std::string(512, 'a')), cli::UsageError);
}

}  // namespace

namespace {

// The target is a phone number with an optional unit and PIN, separated by commas. The phone may
// hold digits and '*', the unit is one digit, and the PIN at most four digits. An empty phone,
// letters, a fourth field or a 33-character phone are refused.
TEST(CliUsage, RemoteTakesTheConnectionFieldsOfTheDuoPage) {
    const auto ok = cli::RemoteTarget::parse("0*12,3,5829");
    EXPECT_EQ(ok.phone, "0*12");
    EXPECT_EQ(ok.unit, "3");
    EXPECT_EQ(ok.pin, "5829");
    // A bare phone number leaves unit and PIN empty.
    const auto bare = cli::RemoteTarget::parse("0612");
    EXPECT_EQ(bare.unit, "");
    EXPECT_EQ(bare.pin, "");
    for (const char* bad : {"", ",1", "06a", "0612,12", "0612,x", "0612,1,12345", "0612,1,12*", "1,2,3,4",
                            "012345678901234567890123456789012"})
        EXPECT_THROW(cli::RemoteTarget::parse(bad), cli::UsageError) << bad;
    // For a page without a modem connection it is a usage error.
    EXPECT_EQ(run({"--remote", "0612", "read", "corno", "-o", "x.vco", "--port", "/dev/null"}).status, 2);
}

}  // namespace
