/*
 * Tests the settings store, which keeps registry-style keys and values in a text file under the
 * XDG config home, and the tree that parses and serialises that text. The checks cover the exact
 * file text, round trips of every value type, and reading damaged text with a count of dropped
 * lines. They also cover backing up a damaged file on its first write, failing on an unwritable
 * config directory, two processes writing at once, and random round trips. Each store test runs
 * under ScopedConfigHome so the file lands in a temporary directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <tuple>
#include <sstream>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include "platform/settings_store.h"
#include "platform/settings_tree.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using platform::SettingsStore;
using platform::SettingsTree;
using platform::StoredValue;
using platform::ValueType;
using namespace std::string_literals;

namespace {

// Store calls take the key without the root. The parsed tree names it with the HKEY_CURRENT_USER
// prefix, so tree lookups use kFullKey.
constexpr const char* kKey = "Software\\Quorvane\\VokaraPro";
constexpr const char* kFullKey = "HKEY_CURRENT_USER\\Software\\Quorvane\\VokaraPro";

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the parent directories so a hand-made, possibly damaged file can sit where the store
// looks before the store has ever written.
void writeRaw(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a value from raw bytes and any type, so tests can store forms that fromString and
// fromDword never produce, such as a string without a terminating zero or a two-byte dword.
StoredValue bytesValue(ValueType type, std::string_view bytes) {
    return {type, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

}  // namespace

TEST(SettingsStore, FileFormAndRoundTripOfEveryType) {
    testsupport::ScopedConfigHome home;
    SettingsStore store;
    EXPECT_EQ(store.path(), home.path() / "Quorvane" / "VokaraPro.reg");

    store.write(kKey, "LocalPortDw", StoredValue::fromDword(3));
    store.write(kKey, "LocalPortStr", StoredValue::fromString("FT232R USB UART (ttyUSB0) (COM3)"));
    store.write(kKey, "Firmwarefile", StoredValue::fromString("C:\\fw\\\"new\" Z\xe4hler\xff.hex"));
    store.write(std::string(kKey) + "\\Ports", "COM1", StoredValue::fromString("/dev/ttyS0"));
    // Expected text: the header line and a blank line, then one bracketed section per key, each
    // followed by its values in write order. In strings, backslashes are doubled and quotes get a
    // backslash, while bytes such as 0xE4 and 0xFF are written as they are.
    EXPECT_EQ(contentOf(store.path()),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Quorvane\\VokaraPro]\n"
              "\"LocalPortDw\"=dword:00000003\n"
              "\"LocalPortStr\"=\"FT232R USB UART (ttyUSB0) (COM3)\"\n"
              "\"Firmwarefile\"=\"C:\\\\fw\\\\\\\"new\\\" Z\xe4hler\xff.hex\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Quorvane\\VokaraPro\\Ports]\n"
              "\"COM1\"=\"/dev/ttyS0\"\n");

    // Values the quoted or dword form cannot carry go as hex and come back exact.
    const std::pair<const char*, StoredValue> values[] = {
        {"Dword", StoredValue::fromDword(0xDEADBEEF)},
        {"Latin1", StoredValue::fromString("\"quoted\" back\\slash \xe4\xf6\xfc\xdf\xa0 end\\")},
        {"Empty", StoredValue::fromString("")},
        {"Binary", bytesValue(ValueType::Binary, std::string_view("\0\x01\xff", 3))},
        {"NoZero", bytesValue(ValueType::String, "abc")},
        {"LineBreak", StoredValue::fromString("two\nlines\r")},
        {"ShortDword", bytesValue(ValueType::Dword, "\x01\x02")},
        {"OtherType", bytesValue(ValueType(7), std::string_view("a\0\0", 3))},
        {"", StoredValue::fromString("default value")},
    };
    // All of these go into one key. The empty name is that key's default value.
    for (const auto& [name, value] : values) store.write(kKey, name, value);
    SettingsTree reread = SettingsTree::parse(contentOf(store.path()));
    // No dropped line means every hex or quoted form written above was read back as valid.
    EXPECT_EQ(reread.droppedLines(), 0u);
    for (const auto& [name, value] : values) {
        const StoredValue* got = reread.find(kFullKey, name);
        ASSERT_TRUE(got) << name;
        EXPECT_EQ(*got, value) << name;
    }
    // The lower-case lookup still finds LocalPortDw, so the name match ignores case.
    EXPECT_EQ(reread.find(kFullKey, "localportdw")->asDword(), 3u) << "names ignore case";
    // A key prefix in any case counts as existing, but only along whole path components, so
    // "Quorv" does not.
    EXPECT_TRUE(store.keyExists("software\\quorvane")) << "a parent of a stored key exists";
    EXPECT_FALSE(store.keyExists("Software\\Quorv"));
}

TEST(SettingsStore, MissingFileIsEmptyAndReadingCreatesNothing) {
    testsupport::ScopedConfigHome home;
    SettingsStore store;
    // Reading a missing file yields nothing, and the next lines show it creates neither the key
    // nor the Quorvane directory.
    EXPECT_FALSE(store.read(kKey, "LocalPortDw"));
    EXPECT_FALSE(store.keyExists(kKey));
    EXPECT_FALSE(fs::exists(home.path() / "Quorvane"));
}

TEST(SettingsStore, DefaultPathFollowsXdgRules) {
    testsupport::ScopedConfigHome home;
    EXPECT_EQ(SettingsStore::defaultPath(), home.path() / "Quorvane" / "VokaraPro.reg");
    // HOME is saved first and restored at the end, becoming empty if it was unset.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/tech", 1);
    // An empty or relative XDG_CONFIG_HOME is ignored, and the path falls back to HOME/.config.
    for (const char* ignored : {"", "relative/dir"}) {
        setenv("XDG_CONFIG_HOME", ignored, 1);
        EXPECT_EQ(SettingsStore::defaultPath(), fs::path("/home/tech/.config/Quorvane/VokaraPro.reg"));
    }
    setenv("HOME", oldHome.c_str(), 1);
}

// Damaged files: what is sound is read, the rest is counted as dropped.
TEST(SettingsTree, ReadsWhatIsSoundOfDamagedText) {
    // Every damaged variant keeps these two lines intact, so LocalPortDw must always be found with
    // the value 3.
    const std::string sound =
        "[HKEY_CURRENT_USER\\Software\\Quorvane\\VokaraPro]\n"
        "\"LocalPortDw\"=dword:00000003\n";
    struct Case {
        const char* what;
        std::string text;
        bool damaged;
    } cases[] = {
        {"clean", "Windows Registry Editor Version 5.00\n\n" + sound, false},
        {"CRLF, BOM, no header", "\xEF\xBB\xBF" + sound + "\r\n", false},
        {"wrapped hex", sound + "\"Bin\"=hex:01,02,\\\n  03\n", false},
        {"garbage lines", "garbage\n" + sound + "more = garbage\n; comment\n", true},
        {"truncated text", sound + "\"LocalPortStr\"=\"FT232R US", true},
        {"truncated number", sound + "\"DefaultTab\"=dword:0000", true},
        {"truncated hex", sound + "\"Bin\"=hex:01,0", true},
        {"hex continued past the end", sound + "\"Bin\"=hex:01,\\", true},
        {"binary junk", sound + "\0\xff\xfe\x01[\x80\n\"x\x00\"=dword:00000001\n"s, true},
        {"value before any key", "\"Orphan\"=dword:00000001\n" + sound, true},
        {"bad escape", sound + "\"Text\"=\"a\\q\"\n", true},
        {"deletion line", sound + "\"Other\"=-\n", true},
        {"broken key line", "[HKEY_CURRENT_USER\\Software\n\"Lost\"=dword:00000001\n" + sound, true},
    };
    for (const Case& c : cases) {
        SettingsTree tree = SettingsTree::parse(c.text);
        const StoredValue* port = tree.find(kFullKey, "LocalPortDw");
        ASSERT_TRUE(port) << c.what;
        EXPECT_EQ(port->asDword(), 3u) << c.what;
        EXPECT_EQ(tree.droppedLines() > 0, c.damaged) << c.what;
        // The key must hold only LocalPortDw, except in the wrapped-hex case, where Bin is also
        // read, making two values.
        EXPECT_EQ(tree.values(kFullKey).size(), 1u + (std::string(c.what) == "wrapped hex")) << c.what;
    }
}

TEST(SettingsStore, FirstWriteToDamagedFileKeepsBackup) {
    testsupport::ScopedConfigHome home;
    SettingsStore store;
    const std::string damaged =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Quorvane\\VokaraPro]\n"
        "\"DefaultTab\"=dword:00000004\n"
        "\x01\x02 junk \xff\n"
        "\"LocalPortStr\"=\"FT232";
    writeRaw(store.path(), damaged);

    // Reading a damaged file returns what is sound in it, and the next check shows it writes no
    // backup.
    EXPECT_EQ(store.read(kKey, "DefaultTab")->asDword(), 4u);
    EXPECT_FALSE(fs::exists(store.backupPath())) << "reading never writes";

    // The first write to the damaged file copies it byte for byte to backupPath. It then writes a
    // clean file holding the value that survived plus the new one.
    store.write(kKey, "LocalPortDw", StoredValue::fromDword(2));
    EXPECT_EQ(contentOf(store.backupPath()), damaged);
    SettingsTree now = SettingsTree::parse(contentOf(store.path()));
    EXPECT_EQ(now.droppedLines(), 0u);
    EXPECT_EQ(now.find(kFullKey, "DefaultTab")->asDword(), 4u);
    EXPECT_EQ(now.find(kFullKey, "LocalPortDw")->asDword(), 2u);

    // The store is sound again: the next write leaves the backup alone.
    fs::remove(store.backupPath());
    // With the file now sound, writing again does not recreate the backup that was just removed.
    store.write(kKey, "LocalPortDw", StoredValue::fromDword(5));
    EXPECT_FALSE(fs::exists(store.backupPath()));
}

TEST(SettingsStore, UnwritableConfigDirectoryRaisesAndReadsAsEmpty) {
    testsupport::ScopedConfigHome home;
    // A file where the directory should be: fails for root too.
    writeRaw(home.path() / "blocker", "");
    // XDG_CONFIG_HOME names a plain file, so the store cannot create its directory there. The
    // write throws std::system_error and the read gives nothing.
    setenv("XDG_CONFIG_HOME", (home.path() / "blocker").c_str(), 1);
    SettingsStore store;
    EXPECT_THROW(store.write(kKey, "DefaultTab", StoredValue::fromDword(1)), std::system_error);
    EXPECT_FALSE(store.read(kKey, "DefaultTab"));
}

// Two instances writing at once: each write re-reads under the lock, so none
// of the other's values is lost.
TEST(SettingsStore, TwoProcessesLoseNoWrites) {
    testsupport::ScopedConfigHome home;
    // Each child writes two values per round, 400 writes in all.
    constexpr int kWrites = 200;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            try {
                SettingsStore store;
                for (int i = 0; i < kWrites; ++i) {
                    // Each process overwrites its own single-letter name every round, so that name
                    // must end at 199, the last round's number.
                    store.write(kKey, std::string(1, char('A' + p)), StoredValue::fromDword(i));
                    // Names A0 to A19 and B0 to B19 are rewritten in turn. All 40 must exist at
                    // the end, so no write may overwrite the other process's file with an old
                    // copy.
                    store.write(kKey, std::string(1, char('A' + p)) + std::to_string(i % 20),
                                StoredValue::fromDword(i));
                }
                ::_exit(0);
            } catch (...) {
                ::_exit(1);
            }
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // A fresh store is loaded after both children have exited, so it reads the final file.
    SettingsTree tree = SettingsStore().load();
    EXPECT_EQ(tree.droppedLines(), 0u);
    for (char p : {'A', 'B'}) {
        const StoredValue* last = tree.find(kFullKey, std::string(1, p));
        ASSERT_TRUE(last) << p;
        EXPECT_EQ(last->asDword(), unsigned(kWrites - 1)) << p;
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(tree.find(kFullKey, std::string(1, p) + std::to_string(i))) << p << i;
    }
}

// Whatever names and bytes are stored, the written text reads back the same.
TEST(SettingsTree, RandomContentSurvivesWriteAndRead) {
    // A fixed seed makes every failing round repeatable.
    std::mt19937 random(2024);
    // The length is random from zero to maxLength. With lineSafe, NUL, CR and LF become double
    // quotes, so keys, names and string values never hold line breaks but still contain characters
    // the writer must escape.
    auto randomBytes = [&](std::size_t maxLength, bool lineSafe) {
        std::string s(random() % (maxLength + 1), '\0');
        for (char& c : s) {
            c = char(random() % 256);
            if (lineSafe && (c == '\0' || c == '\r' || c == '\n')) c = '"';
        }
        return s;
    };
    // Three named types and one given by number, so unnamed types must survive the round trip too.
    const ValueType types[] = {ValueType::String, ValueType::Dword, ValueType::Binary, ValueType(0x2)};
    for (int round = 0; round < 200; ++round) {
        SettingsTree tree;
        std::vector<std::tuple<std::string, std::string, StoredValue>> stored;
        for (int i = 0; i < 6; ++i) {
            // Keys start with the root and a digit. Names start with the index i, so the six names
            // in a round are always distinct and no value hides another.
            std::string key = "HKEY_CURRENT_USER\\" + std::to_string(i % 2) + randomBytes(12, true);
            std::string name = std::to_string(i) + randomBytes(12, true);
            StoredValue value = bytesValue(types[random() % 4], randomBytes(8, false));
            // Half the values are replaced by a string made through fromString.
            if (random() % 2) value = StoredValue::fromString(randomBytes(20, true));
            tree.set(key, name, value);
            stored.emplace_back(key, name, value);
        }
        // Serialises and parses back. Each round then needs zero dropped lines and every stored
        // value found unchanged, and the serialised text is printed on failure.
        SettingsTree back = SettingsTree::parse(tree.serialize());
        EXPECT_EQ(back.droppedLines(), 0u) << tree.serialize();
        for (const auto& [key, name, value] : stored) {
            const StoredValue* got = back.find(key, name);
            ASSERT_TRUE(got) << tree.serialize();
            EXPECT_EQ(*got, value) << tree.serialize();
        }
    }
}
