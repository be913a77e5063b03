/*
 * Checks FileBytes::Read on a temporary directory. A regular file's bytes come back whole and a
 * FIFO with no writer reads as empty. A directory, an endless device and a missing path each throw
 * std::system_error carrying its errno.
 */
#include "framework/file_bytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>
#include <system_error>

#include "support/temp_dir.h"

namespace {

// Gives the errno carried by the std::system_error that Read throws, or 0 when it throws nothing;
// errno codes are nonzero, so 0 cannot be mistaken for a failure.
int readError(const std::string& path) {
    try {
        framework::FileBytes::Read(path);
    } catch (const std::system_error& e) {
        return e.code().value();
    }
    return 0;
}

TEST(FileBytes, ReadsFilesAndRefusesWhatIsNoSettingsFile) {
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "a.npd").string();
    std::ofstream(file, std::ios::binary) << "AB";
    EXPECT_EQ(framework::FileBytes::Read(file), (std::vector<std::uint8_t>{'A', 'B'}));

    const std::string fifo = (dir.path() / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(framework::FileBytes::Read(fifo).empty());  // no writer: empty, not a hang

    EXPECT_EQ(readError(dir.path().string()), EISDIR);
    EXPECT_EQ(readError("/dev/zero"), ENODEV);  // would otherwise read until memory runs out
    EXPECT_EQ(readError((dir.path() / "missing").string()), ENOENT);
}

}  // namespace
