/*
 * Runs the command-line tool's "raw" command against a simulated product behind a virtual serial
 * port and checks the exit status, standard output and error text of each case, then the exact
 * bytes the product received. The fixture scripts the product's replies by command byte before
 * starting the device, and `run` prepends `--port` with the device's path so each case lists only
 * the command. Status 2 is a usage error, whose error text is not compared here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "cli/cli_app.h"
#include "sim/frame.h"
#include "sim/scripted_product.h"
#include "sim/virtual_device.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

using sim::ReplyChunk;
using Match = sim::ScriptedProduct::Match;

class CliRaw : public ::testing::Test {
protected:
    // Members are built in declaration order, so `product` exists before `device` takes it. Each
    // rule answers any frame carrying that command byte: 0x1B with a good short frame holding
    // 0x0102, 0x1C with bytes whose checksum does not fit, 0x1D with a frame of another code, and
    // 0x91 and 0x8D with long frames holding the same three bytes. 0x10 has no rule, so it is
    // never answered.
    CliRaw() : product(std::make_shared<sim::ScriptedProduct>()), device(product) {
        product->on(Match::anyWith(0x1B), sim::Reply{ReplyChunk::shortFrame(0x1B, 0x0102)});
        product->on(Match::anyWith(0x1C), sim::Reply{ReplyChunk::raw({0x1C, 0x01, 0x02, 0x00})});  // bad checksum
        product->on(Match::anyWith(0x1D), sim::Reply{ReplyChunk::shortFrame(0x1E, 0)});             // wrong code
        const std::uint8_t value[] = {0x34, 0x12, 0x07};
        product->on(Match::anyWith(0x91), sim::Reply{ReplyChunk::longFrame(0x91, value)});
        // The reply's code, 0x0D, differs from the command sent, which is why the 0x8D cases pass
        // `--expect 0x0D`.
        product->on(Match::anyWith(0x8D), sim::Reply{ReplyChunk::longFrame(0x0D, value)});
        device.start();
    }

    testsupport::CliResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", device.portPath()});
        return testsupport::runCli(std::move(args));
    }

    // Declared first, so it is set up before the product and device and torn down after them.
    testsupport::ScopedConfigHome config;
    std::shared_ptr<sim::ScriptedProduct> product;
    sim::VirtualDevice device;
};

// The unanswered 0x10 fails after a 50 ms timeout but succeeds silently with `--timeout 0`. Long
// payloads may be written "34 12" or "3412". `--read fixed:6` takes the whole six-byte reply,
// `fixed:5` ends in a timeout, and an unknown read mode, short command 0x80 or an odd hex digit
// count are usage errors.
TEST_F(CliRaw, RepliesAndErrorTextsWithExitStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"raw", "short", "0x1B", "0"}, 0, "0x0102\n", ""},
        {{"raw", "short", "0x1C", "0"}, 1, "", "Checksum error!\n"},
        {{"raw", "short", "0x1D", "0"}, 1, "", "Invalid response from device\n"},
        {{"raw", "short", "0x10", "0", "--timeout", "50"}, 1, "", "Serial port timeout\n"},
        {{"raw", "short", "0x10", "0", "--timeout", "0"}, 0, "", ""},
        {{"raw", "long", "0x91", "34 12", "--expect", "0x91"}, 0, "91 03 34 12 07 4C\n", ""},
        {{"raw", "long", "0x91", "3412", "--expect", "0x90"}, 1, "", "Command mismatch waitRead!\n"},
        {{"raw", "long", "0x8D", "", "--expect", "0x0D", "--read", "fixed:6"}, 0, "0D 03 34 12 07 D0\n", ""},
        {{"raw", "long", "0x8D", "", "--expect", "0x0D", "--read", "unchecked"}, 0, "0D 03 34 12 07 D0\n", ""},
        {{"raw", "long", "0x8D", "", "--expect", "0x0D", "--read", "fixed:5", "--timeout", "50"}, 1, "",
         "Serial port timeout\n"},
        {{"raw", "long", "0x8D", "", "--expect", "0x0D", "--read", "sideways"}, 2, "", ""},
        {{"raw", "short", "0x80", "0"}, 2, "", ""},
        {{"raw", "long", "0x91", "3"}, 2, "", ""},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        std::string line;
        // The joined arguments label each failure, since all cases share one test.
        for (const auto& a : c.args) line += a + ' ';
        EXPECT_EQ(r.status, c.status) << line << r.err;
        EXPECT_EQ(r.out, c.out) << line;
        if (c.status != 2) {
            EXPECT_EQ(r.err, c.err) << line;
        }
    }
}

TEST_F(CliRaw, SendsTheExactFrames) {
    ASSERT_EQ(run({"raw", "short", "0x26", "0x1234", "--timeout", "0"}).status, 0);
    ASSERT_EQ(run({"raw", "long", "0x91", "34 12", "--expect", "0x91"}).status, 0);
    // Waits until two frames are recorded or 2000 ms pass, then reads the list.
    ASSERT_TRUE(product->waitForFrames(2, std::chrono::milliseconds(2000)));
    const auto frames = product->received();
    ASSERT_EQ(frames.size(), 2u);
    // A short frame carries the command, the value's high byte then low byte, and a checksum; the
    // long frame carries the code, the payload length 2, the payload and a checksum.
    EXPECT_EQ(frames[0].frame.raw, (sim::Bytes{0x26, 0x12, 0x34, 0xFF}));
    EXPECT_EQ(frames[1].frame.raw, (sim::Bytes{0x91, 0x02, 0x34, 0x12, 0x4A}));
}

// With a fresh configuration home and no `--port`, no port is known; `rfind(..., 0) == 0` checks
// that the error starts with the message. An unknown port name is echoed in the error.
TEST(CliPort, MissingPortSaysWhatToDo) {
    testsupport::ScopedConfigHome config;
    const auto unset = testsupport::runCli({"raw", "short", "1", "1"});
    EXPECT_EQ(unset.status, 1);
    EXPECT_EQ(unset.err.rfind("Could not open serial port!\n", 0), 0u) << unset.err;
    const auto unknown = testsupport::runCli({"--port", "COM77", "raw", "short", "1", "1"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("COM77"), std::string::npos);
}

}  // namespace
