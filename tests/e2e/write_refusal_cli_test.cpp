// vokarapro-cli write refuses a file that is not of the product's page, or
// that lacks some of its settings, unless --force comes with --yes: the page
// would send its factory values in their place.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "phones/virtual_corno.h"
#include "support/virtual_product_cli.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fixture for a virtual Corno, with helpers to build a settings file with one record cut out and
// to search stderr.
class WriteRefusalCli : public testsupport::VirtualProductCli<sim::VirtualCorno> {
protected:
    WriteRefusalCli() : VirtualProductCli("corno") {}

    // A settings file of the Corno page without the control record of `id`.
    std::string CornoFileWithout(std::uint32_t id) {
        // Also leaves full.vco behind, which the last step of MissingSettingsAreListedAndNeedForce
        // writes as the whole file.
        EXPECT_EQ(Run({"defaults", "corno", "-o", Path("full.vco")}, false), 0) << err.str();
        std::ifstream in(Path("full.vco"), std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), {}};
        // Reads a 32-bit word in host byte order with memcpy, so no aligned access is needed.
        auto u32 = [&](std::size_t at) {
            std::uint32_t v = 0;
            std::memcpy(&v, bytes.data() + at, 4);
            return v;
        };
        // The first 4 bytes are kept as the header; each record after them has an 8-byte head
        // whose second word is the payload length, so a record at 4 with length 12 ends at 24.
        Bytes kept(bytes.begin(), bytes.begin() + 4);
        // The walk stops once fewer than 8 bytes remain, and such trailing bytes are not copied.
        for (std::size_t at = 4; at + 8 <= bytes.size();) {
            const std::size_t end = at + 8 + u32(at + 4);
            // A record is dropped only when its first word is 0 and the first word of its payload
            // equals `id`; all others are copied unchanged.
            if (!(u32(at) == 0 && u32(at + 8) == id)) kept.insert(kept.end(), bytes.begin() + at, bytes.begin() + end);
            at = end;
        }
        const std::string path = Path("partial.vco");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(kept.data()), kept.size());
        return path;
    }

    bool Says(const std::string& text) const { return err.str().find(text) != std::string::npos; }
};

TEST_F(WriteRefusalCli, FileOfAnotherPageIsRefusedWithoutForce) {
    ASSERT_EQ(Run({"defaults", "new-product", "-o", Path("np.npd")}, false), 0) << err.str();
    // The same content without the .npd extension is refused for another reason: it holds none of
    // the page's settings.
    std::filesystem::copy_file(Path("np.npd"), Path("np"));

    EXPECT_EQ(Run({"--yes", "write", "corno", Path("np.npd")}), 1);
    EXPECT_TRUE(Says("is a settings file of the New Product (.npd), not of the Vokara Corno.")) << err.str();
    EXPECT_TRUE(Says("--force")) << err.str();

    EXPECT_EQ(Run({"--yes", "write", "corno", Path("np")}), 1);
    EXPECT_TRUE(Says("it holds none of the page's settings")) << err.str();

    // --no answers the question in the negative: status 1, and no frame reaches the product.
    EXPECT_EQ(Run({"--no", "write", "corno", Path("np")}), 1);
    EXPECT_TRUE(Says("Nothing was written.")) << err.str();
    EXPECT_TRUE(product->frames().empty());
}

TEST_F(WriteRefusalCli, MissingSettingsAreListedAndNeedForce) {
    const std::string partial = CornoFileWithout(1354);
    EXPECT_EQ(Run({"--yes", "write", "corno", partial}), 1);
    // Exactly one missing record is counted and listed by name and id on its own indented line.
    EXPECT_TRUE(Says("lacks 1 of the Vokara Corno's settings")) << err.str();
    EXPECT_TRUE(Says("\n  First number (1354)\n")) << err.str();
    EXPECT_TRUE(product->frames().empty());

    // With --force and --yes the partial file goes out, and the product hears frames.
    ASSERT_EQ(Run({"--yes", "--force", "write", "corno", partial}), 0) << err.str();
    EXPECT_FALSE(product->frames().empty());
    // A whole file needs no --force.
    EXPECT_EQ(Run({"--yes", "write", "corno", Path("full.vco")}), 0) << err.str();
}

}  // namespace
