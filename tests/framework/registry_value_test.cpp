/*
 * Tests CRegistryValue against a settings store kept under a scoped configuration home. Values are
 * written and read back as dwords, texts and raw bytes, and storeText reads the store's file to
 * check the line format it writes. Failures surface as JException texts, caught by raisedText,
 * while the ReadDword and ReadString helpers report failure by return value or by clearing their
 * output. The Ensure methods write a default only where nothing, or only an empty value, is
 * stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/registry_value.h"
#include "link/j_exception.h"
#include "platform/settings_store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using Type = CRegistryValue::Type;

namespace {

// Runs action and returns the text of the JException it raises, or a marker text, so a missing
// throw fails the comparison visibly.
std::string raisedText(const std::function<void()>& action) {
    try {
        action();
    } catch (const JException& e) {
        return e.GetText();
    }
    return "(nothing raised)";
}

// Reads the store's file at its default path as raw bytes into a string.
std::string storeText() {
    std::ifstream in(platform::SettingsStore::defaultPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(CRegistryValue, RoundTripOfNumbersAndTexts) {
    testsupport::ScopedConfigHome home;
    CRegistryValue port("LocalPortDw", Type::Dword);
    EXPECT_FALSE(port.Exists());
    // The top bit is set here, and the store writes the value as eight hex digits, as the file
    // check below expects.
    port.WriteDword(0x80000003u);
    EXPECT_TRUE(port.Exists());
    std::uint32_t n = 0;
    // Reading under the explicit key path finds what the two-argument form wrote, so both forms
    // address the same value.
    EXPECT_TRUE(CRegistryValue("Software\\Quorvane\\VokaraPro", "LocalPortDw", Type::Dword).ReadDword(n));
    EXPECT_EQ(n, 0x80000003u);

    // Texts with quotes, backslashes, bytes above 0x7F, and the empty text each survive a write
    // and a read; starting from a non-empty text shows that ReadString overwrites its output.
    for (std::string text : {"FT232R USB UART (ttyUSB0) (COM3)", "C:\\dir\\\"q\" \xe4\xf6\xfc\xdf\xff", ""}) {
        CRegistryValue value("LocalPortStr", Type::String);
        value.WriteString(text);
        std::string back = "stale";
        value.ReadString(back);
        EXPECT_EQ(back, text);
    }
    // The loop ended on the empty text, so the first text is written again for the file check.
    CRegistryValue("LocalPortStr", Type::String).WriteString("FT232R USB UART (ttyUSB0) (COM3)");
    EXPECT_NE(storeText().find("\"LocalPortDw\"=dword:80000003\n"
                               "\"LocalPortStr\"=\"FT232R USB UART (ttyUSB0) (COM3)\"\n"),
              std::string::npos)
        << storeText();

    // The text is stored with its terminating zero.
    char buffer[64];
    std::size_t size = sizeof buffer;
    // size goes in as the buffer size and comes back as the stored size: 32 characters plus the
    // zero make 33.
    CRegistryValue("LocalPortStr", Type::String).Read(buffer, size);
    EXPECT_EQ(size, 33u);
    EXPECT_EQ(buffer[32], '\0');
}

TEST(CRegistryValue, FailuresRaiseTheirTexts) {
    testsupport::ScopedConfigHome home;
    CRegistryValue("DefaultTab", Type::Dword).WriteDword(4);
    CRegistryValue("Firmwarefile", Type::String).WriteString("vokara.hex");
    std::uint32_t n = 0;
    std::size_t size = 4;
    // Each case fails in its own way: another key path cannot be opened, a missing name fails the
    // read with the buffer message, and a stored dword or text read as the other type is refused.
    const std::pair<CRegistryValue, const char*> cases[] = {
        {CRegistryValue("Software\\Other", "DefaultTab", Type::Dword), "Failed to open registry value"},
        {CRegistryValue("Missing", Type::Dword), "Error reading from registry to buffer! (too small?)"},
        {CRegistryValue("Firmwarefile", Type::Dword), "Registry key has wrong type!"},
        {CRegistryValue("DefaultTab", Type::String), "Registry key has wrong type!"},
    };
    for (const auto& [value, text] : cases) {
        // size is reset to 4 before each Read, since a failed Read may overwrite it.
        EXPECT_EQ(raisedText([&] { size = 4, value.Read(&n, size); }), text) << value.GetValueName();
        std::uint32_t kept = 77;
        // ReadDword reports failure by returning false and leaves its output alone, while
        // ReadString sets its output to empty.
        EXPECT_FALSE(value.ReadDword(kept));
        EXPECT_EQ(kept, 77u) << "ReadDword keeps the caller's value";
        std::string textOut = "stale";
        value.ReadString(textOut);
        EXPECT_EQ(textOut, "");
    }
    // Firmwarefile holds 10 characters plus the zero, 11 bytes, so a 4-byte buffer throws and size
    // reports the 11 needed.
    char small[4];
    size = sizeof small;
    EXPECT_EQ(raisedText([&] { CRegistryValue("Firmwarefile", Type::String).Read(small, size); }),
              "Error reading from registry to buffer! (too small?)");
    EXPECT_EQ(size, 11u) << "the size needed is reported";

    // The configuration directory cannot be created.
    std::ofstream(home.path() / "blocker");
    // XDG_CONFIG_HOME now names a regular file, so no configuration directory can be made beneath
    // it and every write raises.
    setenv("XDG_CONFIG_HOME", (home.path() / "blocker").c_str(), 1);
    EXPECT_EQ(raisedText([] { CRegistryValue("DefaultTab", Type::Dword).WriteDword(1); }),
              "Registry : Failed to create value name");
    EXPECT_EQ(raisedText([] { CRegistryValue("DefaultTab", Type::Dword).EnsureDword(1); }),
              "Registry : Failed to create value name");
    // Under the unusable home no value is found, although DefaultTab was written under the
    // previous one.
    EXPECT_FALSE(CRegistryValue("DefaultTab", Type::Dword).Exists());
}

// A 99-character text plus its zero is 100 bytes and reads back whole; 100 or more characters read
// back as empty text, not as a cut text.
TEST(CRegistryValue, ReadStringFitsNinetyNineCharacters) {
    testsupport::ScopedConfigHome home;
    CRegistryValue value("Firmwarefile", Type::String);
    for (std::size_t length : {99u, 100u, 250u}) {
        std::string text(length, 'x');
        value.WriteString(text);
        std::string back = "stale";
        value.ReadString(back);
        EXPECT_EQ(back, length < 100 ? text : "") << length;
    }
    // A text stored without its zero still reads as what was stored.
    value.Write("abc", 3);
    std::string back;
    value.ReadString(back);
    EXPECT_EQ(back, "abc");
}

TEST(CRegistryValue, EnsureDefaultOnlyFillsWhatIsMissingOrEmpty) {
    testsupport::ScopedConfigHome home;
    CRegistryValue tab("DefaultTab", Type::Dword);
    // DefaultTab is missing, so EnsureDword writes 0; after 7 is stored, the second EnsureDword
    // leaves it alone.
    tab.EnsureDword(0);
    std::uint32_t n = 99;
    EXPECT_TRUE(tab.ReadDword(n));
    EXPECT_EQ(n, 0u);
    tab.WriteDword(7);
    tab.EnsureDword(0);
    EXPECT_TRUE(tab.ReadDword(n));
    EXPECT_EQ(n, 7u);

    // An empty value does not exist; a value of another type does.
    CRegistryValue name("LocalPortStr", Type::String);
    // Zero bytes written count as not existing, so EnsureDefault then writes x with its zero, two
    // bytes.
    name.Write("", 0);
    EXPECT_FALSE(name.Exists());
    name.EnsureDefault("x", 2);
    std::string text;
    name.ReadString(text);
    EXPECT_EQ(text, "x");
    // LocalPortStr now holds a text, so EnsureDword with the dword type writes nothing and the
    // text stays.
    CRegistryValue("LocalPortStr", Type::Dword).EnsureDword(3);
    name.ReadString(text);
    EXPECT_EQ(text, "x");
}
