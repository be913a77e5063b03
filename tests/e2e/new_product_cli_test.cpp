// vokarapro-cli read / write / defaults / show of the New Product page against
// its virtual product on a pseudo-terminal, in process.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "cli/product_catalog.h"
#include "sim/fault.h"
#include "sim/parameter_store_product.h"
#include "sim/product_registry.h"
#include "sim/virtual_device.h"
#include "support/virtual_product_cli.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// U32 writes the value little-endian in four bytes. For example, U32(1023) is {0xFF, 0x03, 0, 0}.
Bytes U32(std::uint32_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; }

// Cat joins the parts in the order given.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The 31-byte file of the page holding "AB".
const Bytes kFileAB = Cat({U32(1), U32(0), U32(11), U32(1023), U32(0), {'A', 'B', 0}, U32(1), U32(0)});

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector.
Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Creates or truncates the file and writes the bytes unchanged.
void WriteFile(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The fixture runs the CLI against the generic parameter-store product under the id "new-product".
class NewProductCli : public testsupport::VirtualProductCli<sim::ParameterStoreProduct> {
protected:
    NewProductCli() : VirtualProductCli("new-product") {}
};

TEST_F(NewProductCli, VirtualProductHoldsParameter1023) {
    ASSERT_TRUE(product);
    // Parameter 1023 starts as a lone NUL byte, an empty text.
    EXPECT_EQ(product->get(1023), (Bytes{0}));
}

TEST_F(NewProductCli, ReadAsksForParameter1023AndSavesThe31ByteFile) {
    product->set(1023, {'A', 'B', 0});
    ASSERT_EQ(Run({"read", "new-product", "-o", Path("r.npd")}), 0) << err.str();
    EXPECT_EQ(ReadFile(Path("r.npd")), kFileAB);
    const auto frames = product->frames();
    ASSERT_EQ(frames.size(), 1u);
    // The single request frame is 0x91, the byte 2 (matching the two data bytes), the parameter
    // 1023 little-endian as FF 03, and then the XOR of all earlier bytes. The two 0xFF cancel, so
    // the last byte is 0x91^2^3 = 0x90.
    EXPECT_EQ(frames[0].raw, (Bytes{0x91, 2, 0xFF, 0x03, static_cast<std::uint8_t>(0xFF ^ 0x91 ^ 2 ^ 0xFF ^ 0x03)}));
    EXPECT_EQ(err.str(), "");
}

TEST_F(NewProductCli, WriteSendsTheFilesValue) {
    WriteFile(Path("ab.npd"), kFileAB);
    ASSERT_EQ(Run({"write", "new-product", Path("ab.npd")}), 0) << err.str();
    EXPECT_EQ(product->get(1023), (Bytes{'A', 'B', 0}));
    const auto frames = product->frames();
    ASSERT_EQ(frames.size(), 1u);
    // The write frame's data is the parameter number FF 03 followed by the value bytes exactly as
    // stored in the file.
    EXPECT_EQ(frames[0].code, 0x90);
    EXPECT_EQ(frames[0].data, (Bytes{0xFF, 0x03, 'A', 'B', 0}));
}

TEST_F(NewProductCli, DefaultsNeedNoDeviceAndShowReadsThemBack) {
    ASSERT_EQ(Run({"defaults", "new-product", "-o", Path("d.npd")}, false), 0) << err.str();
    // The record length is 9 here: 4 for the number, 4 for the format and 1 for the empty text's
    // NUL byte.
    EXPECT_EQ(ReadFile(Path("d.npd")), Cat({U32(1), U32(0), U32(9), U32(1023), U32(0), {0}, U32(1), U32(0)}));
    EXPECT_TRUE(product->frames().empty());

    WriteFile(Path("ab.npd"), kFileAB);
    ASSERT_EQ(Run({"show", Path("ab.npd")}, false), 0) << err.str();
    // show prints "-" as the label because no label is known for 1023, and the page-data length is
    // 0.
    EXPECT_EQ(out.str(),
              "settings file\tversion 1\tNew Product\n"
              "control\t1023\t-\tformat 0\t\"AB\"\t41 42 00\n"
              "page-data\tlength 0\n");
    // Without a known product (another extension) the value is still read as text.
    WriteFile(Path("ab.bin"), kFileAB);
    // With an unknown extension the header line names no product.
    ASSERT_EQ(Run({"show", Path("ab.bin")}, false), 0);
    EXPECT_EQ(out.str(),
              "settings file\tversion 1\n"
              "control\t1023\t-\tformat 0\t\"AB\"\t41 42 00\n"
              "page-data\tlength 0\n");
}

TEST_F(NewProductCli, ShowObjectFilesAndRefusals) {
    Bytes name(30, 0);
    std::copy_n("SMS Data", 8, name.begin());
    // After the version 2 comes 30 + 19: the 30-byte name field, padded with zeros, plus the 19
    // object bytes (4+4+4+4+3). show reports only the name and the length 19.
    WriteFile(Path("o.cfo"), Cat({U32(2), U32(30 + 19), name, U32(0), U32(11), U32(3000), U32(0), {'1', '2', 0}}));
    ASSERT_EQ(Run({"show", Path("o.cfo")}, false), 0) << err.str();
    EXPECT_EQ(out.str(), "object file\nobject\t\"SMS Data\"\tlength 19\n");

    // A header of version 2 followed by nothing is refused with exit 1 and the newer-version text.
    WriteFile(Path("v2.npd"), Cat({U32(2), U32(0), U32(0)}));
    EXPECT_EQ(Run({"show", Path("v2.npd")}, false), 1);
    EXPECT_NE(err.str().find("by a newer version of this software."), std::string::npos);
    WriteFile(Path("text.npd"), {'g', 'a', 'r', 'b', 'a', 'g', 'e', '\n'});
    EXPECT_EQ(Run({"show", Path("text.npd")}, false), 1);
    EXPECT_NE(err.str().find("The file may be damaged.\n(no settings or object file"), std::string::npos) << err.str();

    // A missing file exits 1, and its message starts with "Could not open the file".
    EXPECT_EQ(Run({"show", Path("absent.npd")}, false), 1);
    EXPECT_EQ(err.str().rfind("Could not open the file\n", 0), 0u);
}

TEST_F(NewProductCli, DamagedFileIsNeverWritten) {
    // The record claims 500 bytes but only four follow. The write fails while reading the file, so
    // no frame goes out, and show fails with the same text first.
    WriteFile(Path("bad.npd"), Cat({U32(1), U32(0), U32(500), U32(1023)}));
    EXPECT_EQ(Run({"write", "new-product", Path("bad.npd")}), 1);
    EXPECT_EQ(err.str(), "Error while reading from file. \nThe file may be damaged.\n");
    EXPECT_TRUE(product->frames().empty());
    EXPECT_EQ(Run({"show", Path("bad.npd")}, false), 1);
    EXPECT_EQ(err.str().rfind("Error while reading from file. \nThe file may be damaged.\n", 0), 0u);
}

TEST_F(NewProductCli, DeviceFailuresExitWithTheLinksText) {
    struct Case {
        const char* fault;
        std::vector<std::string> args;
        const char* text;
    };
    WriteFile(Path("ab.npd"), kFileAB);
    // Each case clears the earlier faults before adding its own, so only one fault is active. A
    // silent device gives the timeout text, and a bad checksum gives the checksum text.
    const std::vector<Case> cases = {
        {"silent", {"read", "new-product", "-o", Path("never.npd")}, "Timeout in waitRead!\n"},
        {"bad-checksum", {"write", "new-product", Path("ab.npd")}, "Checksum error in waitRead!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        device->clearFaults();
        device->addFault(sim::Fault::parse(c.fault));
        EXPECT_EQ(Run(c.args), 1);
        EXPECT_EQ(err.str(), c.text);
    }
    // The read that timed out created no file.
    EXPECT_FALSE(std::filesystem::exists(Path("never.npd")));
}

TEST_F(NewProductCli, UnbuiltAndUnknownProductsAreUsageErrors) {
    // The test checks the first catalog entry that has no page: it must be refused with 2 and "is
    // not built yet". The break stops after one entry, and if every entry has a page nothing is
    // checked.
    for (const auto& entry : cli::ProductCatalog::all()) {
        if (entry.makePage) continue;
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(Run({"read", std::string(entry.id), "-o", Path("x")}), 2);
        EXPECT_NE(err.str().find("is not built yet"), std::string::npos);
        break;
    }
    EXPECT_EQ(Run({"defaults", "nonesuch", "-o", Path("x")}, false), 2);
    // A read without -o is a usage error (2). A port that cannot be opened is a run failure (1)
    // with its own text.
    EXPECT_EQ(Run({"read", "new-product"}), 2);
    EXPECT_EQ(Run({"--port", "/dev/nonexistent-port", "read", "new-product", "-o", Path("x")}, false), 1);
    EXPECT_EQ(err.str().rfind("Could not open serial port!\n", 0), 0u);
}

}  // namespace
