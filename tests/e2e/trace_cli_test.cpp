// vokarapro-cli --trace FILE against virtual products: every frame of a read
// and of a firmware download, a reply spoilt by a junk byte or a bad check
// byte, and a trace file that cannot be opened.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "announcers/virtual_cantor.h"
#include "link/trace_line.h"
#include "phones/virtual_corno.h"
#include "platform/resources.h"
#include "sim/application_product.h"
#include "sim/fault.h"
#include "sim/virtual_device.h"
#include "support/cli_run.h"
#include "support/virtual_product_cli.h"

namespace {

// A file that cannot be opened makes the first getline fail, so the result is simply empty.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The time field is the only one that differs from run to run.
std::vector<std::string> Masked(const std::vector<std::string>& lines) {
    // Matches optional leading spaces, digits, a dot, three digits and a space; being static, it
    // is compiled only once for all calls.
    static const std::regex kTime("^ *[0-9]+\\.[0-9]{3} ");
    std::vector<std::string> masked;
    for (const std::string& line : lines) {
        // A line without a time fails the expectation but is still kept unchanged, so the
        // comparison that follows also shows it.
        EXPECT_TRUE(std::regex_search(line, kTime)) << line;
        masked.push_back(std::regex_replace(line, kTime, "T "));
    }
    return masked;
}

// Fixture for a virtual Corno; `device` gives access to the pseudo-terminal so that faults can be
// injected.
class TraceCli : public testsupport::VirtualProductCli<sim::VirtualCorno> {
protected:
    TraceCli() : VirtualProductCli("corno") {}
};

TEST_F(TraceCli, SpoiltRepliesAreTracedAsTheLinkReadThem) {
    const std::string trace = Path("t.log");
    // The third frame's reply comes after a junk byte: the link reads the
    // junk and three reply bytes as the reply, the fourth is stray.
    device->addFault(sim::Fault::parse("junk:1@3"));
    // The spoilt reply stops the read with status 1, and the link's own message is the only text
    // on stderr.
    EXPECT_EQ(Run({"--yes", "--trace", trace, "read", "corno", "-o", Path("a.vco")}), 1);
    EXPECT_EQ(err.str(), "Checksum error!\n");
    // Clearing the faults stops the junk fault from firing again in the second run.
    device->clearFaults();
    // The expected lines put this fault on the second run's third frame, so the frame count
    // carries on from the first run's three frames.
    device->addFault(sim::Fault::parse("bad-checksum@6"));
    // A second run appends.
    EXPECT_EQ(Run({"--yes", "--trace", trace, "read", "corno", "-o", Path("a.vco")}), 1);

    // The first run contributes seven lines, ending at the stray FE, and the second run six more,
    // all in one file.
    const std::vector<std::string> expected = {
        "T >   9600 1B 00 00 E4  short frame 0x1B, value 0x0000",
        "T <   9600 1B 0C 03 EB  short frame 0x1B, value 0x0C03",
        "T >   9600 17 00 00 E8  short frame 0x17, value 0x0000",
        "T <   9600 17 02 07 ED  short frame 0x17, value 0x0207",
        "T >   9600 01 00 00 FE  short frame 0x01, value 0x0000",
        "T <   9600 A5 01 00 00  short frame 0xA5, value 0x0100, checksum 0x00 does not match (0x5B)",
        "T <   9600 FE  no frame",
        "T >   9600 1B 00 00 E4  short frame 0x1B, value 0x0000",
        "T <   9600 1B 0C 03 EB  short frame 0x1B, value 0x0C03",
        "T >   9600 17 00 00 E8  short frame 0x17, value 0x0000",
        "T <   9600 17 02 07 ED  short frame 0x17, value 0x0207",
        "T >   9600 01 00 00 FE  short frame 0x01, value 0x0000",
        "T <   9600 01 00 00 01  short frame 0x01, value 0x0000, checksum 0x01 does not match (0xFE)",
    };
    EXPECT_EQ(Masked(Lines(trace)), expected);
}

TEST_F(TraceCli, EveryFrameOfAReadIsTraced) {
    const std::string trace = Path("t.log");
    // --yes keeps the read from stopping at a question, so the whole exchange ends up in the
    // trace.
    ASSERT_EQ(Run({"--yes", "--trace", trace, "read", "corno", "-o", Path("a.vco")}), 0) << err.str();
    std::vector<std::string> sent;
    for (const std::string& line : Masked(Lines(trace))) {
        EXPECT_EQ(line.find("does not match"), std::string::npos) << line;
        EXPECT_EQ(line.find("no frame"), std::string::npos) << line;
        // Sent lines look like "T >   9600 1B 00 00 E4  short…", and column 11 up to the double
        // space gives "1B 00 00 E4"; this holds only while the baud field has four digits.
        if (line.rfind("T >", 0) == 0) sent.push_back(line.substr(11, line.find("  ", 11) - 11));
    }
    std::vector<std::string> heard;
    // TraceLine::Hex renders the heard bytes in the trace's own format, so equality means every
    // sent frame was traced, in order, and nothing else was sent.
    for (const sim::Frame& frame : product->frames()) heard.push_back(TraceLine::Hex(frame.raw));
    // More than 50 frames makes sure a real read took place, rather than two empty lists matching.
    EXPECT_GT(heard.size(), 50u);
    EXPECT_EQ(sent, heard);
}

TEST_F(TraceCli, TraceFileThatCannotBeOpenedStopsBeforeAnythingIsSent) {
    // The folder does not exist, so the trace file cannot be created; the run must end with status
    // 2 and no frame on the line.
    EXPECT_EQ(Run({"--yes", "--trace", Path("no/such/folder/t.log"), "read", "corno", "-o", Path("a.vco")}), 2);
    EXPECT_NE(err.str().find("cannot open the trace file " + Path("no/such/folder/t.log")), std::string::npos) << err.str();
    EXPECT_TRUE(product->frames().empty());
    // --trace given with no file name is a usage error.
    EXPECT_EQ(Run({"--trace"}), 2);
    EXPECT_NE(err.str().find("--trace needs a file"), std::string::npos) << err.str();
}

TEST(TraceFlashCli, BootloaderFramesAreNamed) {
    testsupport::ScopedConfigHome config;
    auto product = std::shared_ptr<sim::ApplicationProduct>(sim::ApplicationProduct::make("app-pl-pv1"));
    // The virtual device serves the product on a port whose path is passed to the CLI with --port.
    sim::VirtualDevice device(product);
    device.start();
    const std::string file = (config.path() / "display.pl.pv1.hex").string();
    const std::string trace = (config.path() / "t.log").string();
    // The built-in resource is asserted present by dereference and written as the file that flash
    // reads.
    std::ofstream(file, std::ios::binary) << *platform::findResource("firmware/214.hex");
    const auto r = testsupport::runCli({"--yes", "--trace", trace, "--port", device.portPath(), "flash", file});
    ASSERT_EQ(r.status, 0) << r.err;

    std::size_t pageWrites = 0, confirmed = 0, finish = 0;
    for (const std::string& line : Lines(trace)) {
        // Lines are counted only where both the raw bytes at 115200 baud and the decoded text
        // agree.
        if (line.find("> 115200 90 42 ") != std::string::npos && line.find(": page write at 0x") != std::string::npos) ++pageWrites;
        if (line.find("< 115200 7F 00 01 ") != std::string::npos && line.find(": page confirmed") != std::string::npos) ++confirmed;
        if (line.find("> 115200 7E 00 00 81  short frame 0x7E, value 0x0000: finish") != std::string::npos) ++finish;
    }
    EXPECT_EQ(pageWrites, product->pagesWritten().size());
    EXPECT_GT(pageWrites, 0u);
    // Every page write must be matched by exactly one confirmation, and the finish command must
    // appear exactly once.
    EXPECT_EQ(confirmed, pageWrites);
    EXPECT_EQ(finish, 1u);
}

class TraceCantorCli : public testsupport::VirtualProductCli<sim::VirtualCantor> {
protected:
    TraceCantorCli() : VirtualProductCli("cantor") {}
};

TEST_F(TraceCantorCli, SoundUploadIsTracedReadByRead) {
    const std::string trace = Path("t.log");
    // No --yes is given here; --sounds extends the read to the sound memory.
    ASSERT_EQ(Run({"--trace", trace, "read", "cantor", "-o", Path("a.cantorpl"), "--sounds"}), 0) << err.str();
    const std::vector<std::string> lines = Lines(trace);
    std::size_t reads = 0, sampleReads = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find("does not match"), std::string::npos) << lines[i];
        if (lines[i].find(": sound memory read, ") == std::string::npos) continue;
        ++reads;
        if (lines[i].find("read, 255 bytes at") != std::string::npos) ++sampleReads;
        // Guards the look at the next line, so a read traced last fails the test instead of
        // indexing past the end.
        ASSERT_LT(i + 1, lines.size());
        // Each sound memory read must be answered by the very next traced line, a received frame
        // starting with 07.
        EXPECT_NE(lines[i + 1].find("< 115200 07 "), std::string::npos) << lines[i + 1];
        EXPECT_NE(lines[i + 1].find(": sound memory data"), std::string::npos) << lines[i + 1];
    }
    // The index, three headers and the samples of three sounds.
    EXPECT_GT(sampleReads, 3u);
    // For example, 4 sample reads plus 4 other reads gives 8 > 7, which leaves at least four reads
    // of other sizes beside the sample reads.
    EXPECT_GT(reads, sampleReads + 3);
}

}  // namespace
