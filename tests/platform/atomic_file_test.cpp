#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <vector>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t entriesIn(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST(AtomicFile, ReplacesContentKeepsModeAndFollowsLinks) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "settings.bin";
    std::string bytes("a\0b\xff", 4);
    platform::writeFileAtomically(file, bytes);
    EXPECT_EQ(contentOf(file), bytes);

    ::chmod(file.c_str(), 0640);
    platform::writeFileAtomically(file, "new");
    EXPECT_EQ(contentOf(file), "new");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    fs::path link = dir.path() / "link";
    fs::create_symlink(file, link);
    platform::writeFileAtomically(link, "via link");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(file), "via link");
    EXPECT_EQ(entriesIn(dir.path()), 2u);  // no temporary left behind
}

// Running as root makes a read-only directory meaningless, so the failure is
// a real one in the middle of writing: a file size limit makes write() fail
// with EFBIG once the temporary file reaches it.
TEST(AtomicFile, FailedWriteLeavesOldFileAndNoTemporary) {
    testsupport::TempDir dir;
    fs::path file = dir.path() / "store.reg";
    platform::writeFileAtomically(file, "old content");

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            platform::writeFileAtomically(file, std::string(10000, 'x'));
        } catch (const std::system_error& e) {
            ::_exit(e.code() == std::errc::file_too_large ? 0 : 2);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error raised, 2: wrong errno";
    EXPECT_EQ(contentOf(file), "old content");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

// A save killed between creating its temporary file and the rename leaves
// the file behind; the next save in that folder clears those of processes
// that are gone, whatever file they were for, and nothing else.
TEST(AtomicFile, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
    testsupport::TempDir dir;
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> removed = {".store.reg.tmp-" + dead + "-0-1a2b3c", ".x.vco.tmp-" + dead + "-7-ff"};
    const std::vector<std::string> kept = {
        ".store.reg.tmp-" + alive + "-0-1a2b3c",  // its save may still be running
        ".store.reg.tmp-" + dead + "-0-1a2b3c.keep", "store.reg.tmp-" + dead + "-0-1", ".notes.tmp-x-0-1", "notes.txt"};
    for (const auto& name : removed) std::ofstream(dir.path() / name) << "half";
    for (const auto& name : kept) std::ofstream(dir.path() / name) << "mine";

    platform::writeFileAtomically(dir.path() / "store.reg", "new");
    for (const auto& name : removed) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir.path() / name)) << name;
    EXPECT_EQ(contentOf(dir.path() / "store.reg"), "new");
}

TEST(AtomicFile, ErrorsCarryErrno) {
    testsupport::TempDir dir;
    struct Case {
        fs::path target;
        std::errc expected;
    } cases[] = {
        {dir.path() / "missing" / "file", std::errc::no_such_file_or_directory},
        {dir.path(), std::errc::is_a_directory},
        // A device or FIFO stays what it is (root saving to -o /dev/null).
        {dir.path() / "fifo", std::errc::invalid_argument},
    };
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    for (const Case& c : cases) {
        try {
            platform::writeFileAtomically(c.target, "x");
            ADD_FAILURE() << c.target << ": no error";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code(), c.expected) << c.target << ": " << e.what();
        }
    }
    EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo"));
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}
