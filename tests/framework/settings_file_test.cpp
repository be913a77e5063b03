// Settings files and stand-alone object files, byte for byte, and the reader
// against files that are newer, damaged or foreign.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "firmware/new_product.h"
#include "framework/button_dv.h"
#include "framework/config_file_object.h"
#include "framework/edit_dv.h"
#include "framework/edit_dv_digits.h"
#include "framework/record_writer.h"
#include "support/temp_dir.h"
#include "test_page.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using fwtest::MakeTemplate;
using fwtest::TestPage;
using ui::Kind;

// The whole file as bytes; binary mode keeps every byte unchanged.
Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes exactly as given, replacing any existing file.
void WriteFile(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A little-endian 32-bit word, the byte order of every number in these files: U32(1023) is {0xFF,
// 0x03, 0, 0}.
Bytes U32(std::uint32_t v) { return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}; }

// Joins byte blocks in order, to spell out expected files.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class SettingsFile : public ::testing::Test {
protected:
    std::string Path(const char* name) { return (dir.path() / name).string(); }
    // Texts of the message boxes the front end has recorded since it was last cleared.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& b : front.fe.messageBoxes()) texts.push_back(b.request.text);
        return texts;
    }

    testsupport::TempDir dir;
    fwtest::ScopedFrontEnd front;
};

// An empty page writes the version word 1, then a page block of type 1 with length 0, twelve bytes
// in all.
TEST_F(SettingsFile, EmptyPageSavesTwelveBytes) {
    TestPage page(MakeTemplate(9401, {}));
    page.Create();
    EXPECT_EQ(page.SaveToFile(Path("empty.tpd"), nullptr, 0), Path("empty.tpd"));
    EXPECT_EQ(ReadFile(Path("empty.tpd")), (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SettingsFile, NewProductFileOf31Bytes) {
    CNewProduct page;
    page.Create();
    page.m_edit.SetWindowText("AB");
    // Version 1, then a control record of type 0 with length 11 (4-byte id 1023, 4-byte format 0,
    // AB and its zero), then an empty page block: 4+4+4+4+4+3+4+4 = 31 bytes.
    const Bytes expected = Cat({U32(1), U32(0), U32(11), U32(1023), U32(0), {'A', 'B', 0}, U32(1), U32(0)});
    ASSERT_EQ(expected.size(), 31u);
    EXPECT_EQ(page.SaveSettings(Path("p.npd")), Path("p.npd"));
    EXPECT_EQ(ReadFile(Path("p.npd")), expected);
    // Saving also sets the window title to the saved path.
    EXPECT_EQ(front.fe.title(), Path("p.npd"));
    // Saving again without a change gives the same bytes.
    page.SaveSettings(Path("p.npd"));
    EXPECT_EQ(ReadFile(Path("p.npd")), expected);

    page.m_edit.SetWindowText("changed");
    // Opening restores AB over the changed text and shows no message box.
    EXPECT_EQ(page.OpenSettings(Path("p.npd")), Path("p.npd"));
    EXPECT_EQ(page.m_edit.GetWindowText(), "AB");
    EXPECT_EQ(page.GetLoadStatus(), CDialogProduct::LoadStatus::Loaded);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SettingsFile, PageDataAndFileDialogs) {
    struct DataPage : TestPage {
        using TestPage::TestPage;
        Bytes loaded;
        // Keeps whatever page block the loader hands to LoadExtraData.
        void LoadExtraData(const std::uint8_t* d, std::uint32_t n) override { loaded.assign(d, d + n); }
    } page(MakeTemplate(9402, {}), "Vokara Test", "vte");
    page.Create();
    const Bytes block = {9, 8, 7};
    // The queued name has no extension, so saving appends the page's vte.
    front.fe.queueFileName(Path("chosen"));
    EXPECT_EQ(page.SaveToFile("", block.data(), 3), Path("chosen.vte"));
    ASSERT_EQ(front.fe.fileDialogs().size(), 1u);
    const auto& request = front.fe.fileDialogs()[0].request;
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.filter, "Vokara Test files (*.vte)|*.vte|All Files (*.*)|*.*||");
    EXPECT_EQ(request.defaultExtension, "vte");
    EXPECT_EQ(request.flags, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT);
    // Version 1, then the page block: type 1, length 3 and its three bytes.
    EXPECT_EQ(ReadFile(Path("chosen.vte")), Cat({U32(1), U32(1), U32(3), block}));

    front.fe.queueFileName(Path("chosen.vte"));
    EXPECT_EQ(page.LoadFromFile(""), Path("chosen.vte"));
    EXPECT_TRUE(front.fe.fileDialogs()[1].request.open);
    EXPECT_EQ(page.loaded, block);
    // A cancelled dialog writes and reads nothing.
    EXPECT_EQ(page.SaveToFile("", nullptr, 0), "");
    EXPECT_EQ(page.LoadFromFile(""), "");
    EXPECT_EQ(page.GetLoadStatus(), CDialogProduct::LoadStatus::Cancelled);
}

// A check box (format 1) and an edit (format 0) under the same ids in two pages.
TEST_F(SettingsFile, RecordsOfANewerLayoutAreSkippedOlderOnesPassTheirFormat) {
    // The first page saves a check box under id 10 and, under id 11, a raw value whose format is
    // forced to 0 with the data {1}.
    CButtonDv check;
    fwtest::RawValue raw;
    TestPage buttons(MakeTemplate(9403, {{Kind::CheckBox, 10, "A"}, {Kind::Edit, 11, ""}}));
    buttons.BindControl(10, check);
    buttons.BindControl(11, raw);
    buttons.Create();
    check.SetCheck(1);
    raw.bytes = {1};
    raw.format = 0;
    buttons.SaveToFile(Path("b.tpd"), nullptr, 0);

    CEditDv edit;
    CButtonDv check2;
    TestPage edits(MakeTemplate(9404, {{Kind::Edit, 10, ""}, {Kind::CheckBox, 11, "B"}}));
    edits.BindControl(10, edit);
    edits.BindControl(11, check2);
    edits.Create();
    edit.SetWindowText("kept");
    // The second page binds the other kinds to the same ids, so a record is taken only when its
    // format is not newer than the control's.
    edits.LoadFromFile(Path("b.tpd"));
    EXPECT_EQ(edit.GetWindowText(), "kept");  // format 1 in the file, 0 in the control: skipped
    EXPECT_EQ(check2.GetCheck(), 1);          // format 0 in the file reaches format 1 control as format 0
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SettingsFile, NewerVersionIsRefused) {
    CNewProduct page;
    page.Create();
    // A first word no release could have written is a file of another kind:
    // refused as damaged, not sent to an upgrade.
    const std::string newer =
        "The file you are trying to open is created\nby a newer version of this software.\n\nPlease upgrade the "
        "software.";
    const std::string damaged = "Error while reading from file. \nThe file may be damaged.";
    // Of the first words tried, 2 and 0xFFFF count as newer versions, while 0x10000 and the RIFF
    // word count as damage; each is refused, loads nothing and shows exactly one box.
    for (const auto& [first, shown] : std::vector<std::pair<std::uint32_t, std::string>>{
             {2, newer}, {0xFFFF, newer}, {0x10000, damaged}, {0x46464952 /* "RIFF" */, damaged}}) {
        front.fe.clearRecords();
        // After the first word comes a control record laid out as in a version 1 file, so only the
        // first word differs.
        WriteFile(Path("v2.npd"), Cat({U32(first), U32(0), U32(11), U32(1023), U32(0), {'A', 'B', 0}}));
        EXPECT_EQ(page.LoadFromFile(Path("v2.npd")), "");
        EXPECT_EQ(page.GetLoadStatus(), CDialogProduct::LoadStatus::Refused);
        EXPECT_EQ(page.m_edit.GetWindowText(), "");
        EXPECT_EQ(Boxes(), std::vector<std::string>{shown}) << first;
    }
    // Version 0 is read.
    WriteFile(Path("v0.npd"), Cat({U32(0), U32(0), U32(11), U32(1023), U32(0), {'A', 'B', 0}}));
    EXPECT_EQ(page.LoadFromFile(Path("v0.npd")), Path("v0.npd"));
    EXPECT_EQ(page.m_edit.GetWindowText(), "AB");
}

TEST_F(SettingsFile, DamagedFilesStopWithTheMessageAndKeepWhatWasRead) {
    // good is a whole control record for 1023 holding AB; later holds X and lands only if reading
    // gets past the tail.
    const Bytes good = Cat({U32(0), U32(11), U32(1023), U32(0), {'A', 'B', 0}});
    const Bytes later = Cat({U32(0), U32(10), U32(1023), U32(0), {'X', 0}});
    struct Case {
        const char* name;
        Bytes tail;  // after a good record
        bool damaged;
        const char* shown;
    };
    // A single stray byte passes as the end of the file, while three bytes count as a cut header;
    // a length past the end, a length of 0xFFFFFFFF, and records shorter than their own fixed
    // fields (8 bytes of id and format, a 30-byte name) are damage.
    const std::vector<Case> cases = {
        {"single trailing byte ignored", {0x55}, false, "AB"},
        {"unknown control id skipped", Cat({U32(0), U32(9), U32(4242), U32(0), {'Z'}, later}), false, "X"},
        {"unknown record type ignored", Cat({U32(7), U32(1), {1}, later}), false, "X"},
        {"header cut short", {0, 0, 0}, true, "AB"},
        {"length past the end", Cat({U32(0), U32(1000), U32(1023), U32(0), later}), true, "AB"},
        {"length of 4 GB", Cat({U32(1), U32(0xFFFFFFFF), later}), true, "AB"},
        {"control record shorter than its header", Cat({U32(0), U32(4), U32(1023), later}), true, "AB"},
        {"named object shorter than its name", Cat({U32(2), U32(3), {'a', 'b', 'c'}, later}), true, "AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        front.fe.clearRecords();
        CNewProduct page;
        page.Create();
        // Each file is version 1, the good record, then the tail.
        WriteFile(Path("d.npd"), Cat({U32(1), good, c.tail}));
        // A damaged file still returns its path, since the records before the damage were applied.
        EXPECT_EQ(page.LoadFromFile(Path("d.npd")), Path("d.npd"));
        // A damaged record stops reading: the later record never lands.
        EXPECT_EQ(page.m_edit.GetWindowText(), c.shown);
        EXPECT_EQ(page.GetLoadStatus(),
                  c.damaged ? CDialogProduct::LoadStatus::Damaged : CDialogProduct::LoadStatus::Loaded);
        EXPECT_EQ(Boxes(), c.damaged ? std::vector<std::string>{"Error while reading from file. \nThe file may be damaged."}
                                     : std::vector<std::string>{});
    }
    // Shorter than the version word.
    front.fe.clearRecords();
    CNewProduct page;
    page.Create();
    // Two bytes cannot hold the 4-byte version word, so even this file is Damaged.
    WriteFile(Path("short.npd"), {1, 0});
    page.LoadFromFile(Path("short.npd"));
    EXPECT_EQ(page.GetLoadStatus(), CDialogProduct::LoadStatus::Damaged);
}

TEST_F(SettingsFile, MissingFileIsNamedWithTheReason) {
    CNewProduct page;
    page.Create();
    // A missing file returns empty text with the status Failed, and the box names the path and the
    // system's reason text.
    EXPECT_EQ(page.LoadFromFile(Path("missing.npd")), "");
    EXPECT_EQ(page.GetLoadStatus(), CDialogProduct::LoadStatus::Failed);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Could not open the file\n" + Path("missing.npd") +
                                                 "\nNo such file or directory"}));
    // Saving into a directory that does not exist is reported the same way and returns empty text.
    EXPECT_EQ(page.SaveToFile(Path("no/such/dir.npd"), nullptr, 0), "");
    EXPECT_EQ(Boxes().back(), "Could not save the file\n" + Path("no/such/dir.npd") + "\nNo such file or directory");
}

TEST_F(SettingsFile, UnknownNamedObjectIsReportedAndTheRestIsRead) {
    CNewProduct page;
    page.Create();
    // RecordWriter builds the file: version 1, a named object the page does not know, then a
    // control record for 1023 whose 6 data bytes are after and its zero.
    framework::RecordWriter w;
    w.U32(1);
    const Bytes obj = {1, 2, 3};
    w.NamedObject("Mystery", obj.data(), obj.size());
    w.ControlRecord(1023, 0, reinterpret_cast<const std::uint8_t*>("after"), 6);
    WriteFile(Path("o.npd"), w.Data());
    EXPECT_EQ(page.LoadFromFile(Path("o.npd")), Path("o.npd"));
    // The unknown object is reported once by its type name, and reading goes on to the control
    // record.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Don't know how to load ConfigFileObject type Mystery."}));
    EXPECT_EQ(page.m_edit.GetWindowText(), "after");
}

// A parent page storing a child page's controls as the named object "Child Data".
class ParentPage : public TestPage {
public:
    // The child's edits use ids 5 and 6; in the file they are offset by the child's id base.
    ParentPage() : TestPage(MakeTemplate(9405, {{Kind::Edit, 1, ""}})), child(MakeTemplate(9406, {{Kind::Edit, 5, ""}, {Kind::Edit, 6, ""}})) {
        BindControl(1, own);
        child.BindControl(5, dest);
        child.BindControl(6, message);
    }
    bool OnInitDialog() override {
        TestPage::OnInitDialog();
        child.Create(this);
        // 0x0BB8 is the id base added to the child's control ids in the file, and Child Data is
        // the name of its object.
        child.SetChildInfo(0x0BB8, "Child Data", this);
        return true;
    }
    void LoadConfigObject(const std::string& name, std::uint32_t length, const std::uint8_t* data) override {
        if (child.IsType(name))
            child.LoadObjectRecords(data, length);
        else
            TestPage::LoadConfigObject(name, length, data);
    }
    std::vector<CDialogPVK_Child*> GetChildPages() override { return {&child}; }

    CEditDv own;
    fwtest::TestChild child;
    CEditDv_Digits dest;
    CEditDv message;
};

TEST_F(SettingsFile, ChildPageTravelsAsANamedObjectWithItsIdBase) {
    ParentPage page;
    page.Create();
    page.own.SetWindowText("p");
    page.dest.SetWindowText("12");
    page.message.SetWindowText("hi");
    EXPECT_EQ(page.SaveSettings(Path("c.tpd")), Path("c.tpd"));

    // Registry order: 6 before 5 (same bucket, registered later).
    const Bytes childBlock = Cat({U32(0), U32(11), U32(0x0BB8 + 6), U32(0), {'h', 'i', 0},
                                  U32(0), U32(11), U32(0x0BB8 + 5), U32(0), {'1', '2', 0}});
    // The object's name sits in a 30-byte field padded with zeros.
    Bytes name(30, 0);
    std::copy_n("Child Data", 10, name.begin());
    // Version 1, the parent's record for id 1 (length 10: 8 bytes of id and format plus p and its
    // zero), an empty page block, then the named object of type 2, whose length is 30 name bytes
    // plus 38 bytes of child records.
    const Bytes expected = Cat({U32(1), U32(0), U32(10), U32(1), U32(0), {'p', 0}, U32(1), U32(0),
                                U32(2), U32(30 + static_cast<std::uint32_t>(childBlock.size())), name, childBlock});
    EXPECT_EQ(ReadFile(Path("c.tpd")), expected);

    page.own.SetWindowText("");
    page.dest.SetWindowText("");
    page.message.SetWindowText("");
    // Opening restores the texts of the parent's control and both child controls without a message
    // box.
    EXPECT_EQ(page.OpenSettings(Path("c.tpd")), Path("c.tpd"));
    EXPECT_EQ(page.own.GetWindowText(), "p");
    EXPECT_EQ(page.dest.GetWindowText(), "12");
    EXPECT_EQ(page.message.GetWindowText(), "hi");
    EXPECT_TRUE(Boxes().empty());

    // An object whose records do not add up is a damaged file.
    Bytes broken = expected;
    // Two bytes are cut from the last child record, and the object's length field is lowered to
    // match, so only the inner record is short.
    broken.resize(broken.size() - 2);
    const std::uint32_t objLength = static_cast<std::uint32_t>(30 + childBlock.size() - 2);
    // The object length field starts at byte 34: 4 for the version, 18 for the parent's record, 8
    // for the page block and 4 for the object's type word.
    std::copy_n(U32(objLength).begin(), 4, broken.begin() + 4 + 18 + 8 + 4);
    WriteFile(Path("broken.tpd"), broken);
    page.dest.SetWindowText("");
    page.message.SetWindowText("");
    page.OpenSettings(Path("broken.tpd"));
    EXPECT_EQ(page.GetLoadStatus(), CDialogProduct::LoadStatus::Damaged);
    EXPECT_EQ(page.message.GetWindowText(), "hi");  // the first child record was whole
    // The cut record for id 5 is not applied.
    EXPECT_EQ(page.dest.GetWindowText(), "");
    EXPECT_EQ(Boxes().back(), "Error while reading from file. \nThe file may be damaged.");
}

TEST_F(SettingsFile, ChildBlockGrowsInsteadOfOverrunning) {
    ParentPage page;
    page.Create();
    // Each text is 600 characters; the expected length counts 250 data bytes per control, and two
    // records each with 8 bytes of type and length and 8 of id and format: 2 * 266 = 532.
    page.message.SetWindowText(std::string(600, 'm'));
    page.dest.SetWindowText(std::string(600, 'd'));
    const std::uint8_t* data = page.child.GetObjectData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(page.child.GetObjectLength(), 2 * (8 + 8 + 250));
}

TEST_F(SettingsFile, StandAloneObjectFileIsOneRecordAndRefusedAsASettingsFile) {
    struct Blob : CConfigFileObject {
        Blob() {
            const Bytes b = {5, 6};
            // Two bytes of object data for the stand-alone file.
            SetObjectData(b.data(), 2);
        }
        // A type name longer than the 29 characters the name field keeps.
        std::string GetTypeName() const override { return "A name longer than twenty-nine characters"; }
    } blob;
    front.fe.queueFileName(Path("obj"));
    // The queued name gets the cfo extension, and the filter is built from the full type name.
    EXPECT_EQ(blob.SaveAs(), Path("obj.cfo"));
    EXPECT_EQ(front.fe.fileDialogs()[0].request.filter,
              "A name longer than twenty-nine characters files (*.cfo)|*.cfo|All Files (*.*)|*.*||");
    Bytes name(30, 0);
    std::copy_n("A name longer than twenty-nin", 29, name.begin());
    // The file is a single named object: type 2, length 32 (the 30-byte name field plus 2 data
    // bytes), with the name cut to 29 characters and a zero.
    EXPECT_EQ(ReadFile(Path("obj.cfo")), Cat({U32(2), U32(32), name, {5, 6}}));

    CNewProduct page;
    page.Create();
    // Read as a settings file, its first word 2 is taken as a newer version, so the page refuses
    // it.
    EXPECT_EQ(page.LoadFromFile(Path("obj.cfo")), "");
    EXPECT_EQ(page.GetLoadStatus(), CDialogProduct::LoadStatus::Refused);

    // Nothing to store: AppendToFile leaves the file alone.
    CConfigFileObject empty;
    // An object with no data returns true, and the file keeps its 8 header bytes and 32 content
    // bytes.
    EXPECT_TRUE(empty.AppendToFile(Path("obj.cfo")));
    EXPECT_EQ(ReadFile(Path("obj.cfo")).size(), 8u + 32u);
    // Appending to a missing file is reported, not created.
    EXPECT_FALSE(blob.AppendToFile(Path("absent.tpd")));
    EXPECT_FALSE(std::filesystem::exists(Path("absent.tpd")));
}

// A save that fails half way (the file size limit stops the write) leaves the
// previous file whole. Run in a child process: the limit is per process.
TEST_F(SettingsFile, AFailedSaveKeepsTheOldFile) {
    CNewProduct page;
    page.Create();
    page.m_edit.SetWindowText("old");
    ASSERT_FALSE(page.SaveToFile(Path("keep.npd"), nullptr, 0).empty());
    const Bytes before = ReadFile(Path("keep.npd"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ turns a write past the limit into a failed write instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        // A soft and hard limit of 20 bytes, less than a file holding 200 characters needs.
        rlimit limit{20, 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        page.m_edit.SetWindowText(std::string(200, 'n'));
        // The save must return empty text and show exactly one box starting with the
        // could-not-save text; _exit hands the result back as the exit status without running exit
        // handlers in the copied process.
        const std::string saved = page.SaveToFile(Path("keep.npd"), nullptr, 0);
        const auto& boxes = front.fe.messageBoxes();
        const bool told = boxes.size() == 1 && boxes[0].request.text.rfind("Could not save the file\n", 0) == 0;
        ::_exit(saved.empty() && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The old file is unchanged byte for byte, and the directory holds only that file, so the
    // failed save left no other file behind.
    EXPECT_EQ(ReadFile(Path("keep.npd")), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The child pages' named objects belong to the same write as the controls: a
// save that cannot write them keeps the previous file whole instead of
// replacing it with one that lacks them.
TEST_F(SettingsFile, AFailedSaveOfAPageWithAChildKeepsTheOldFile) {
    ParentPage page;
    page.Create();
    page.own.SetWindowText("old");
    page.message.SetWindowText("kept");
    ASSERT_FALSE(page.SaveSettings(Path("keep.tpd")).empty());
    const Bytes before = ReadFile(Path("keep.tpd"));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // Room for the controls and the page block (31 bytes), not for the object.
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        page.own.SetWindowText("new");
        page.message.SetWindowText(std::string(200, 'm'));
        // The 200-character child text pushes the named object past 64 bytes, so the save fails
        // and must show exactly one box.
        const std::string saved = page.SaveSettings(Path("keep.tpd"));
        ::_exit(saved.empty() && front.fe.messageBoxes().size() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The file still holds the old parent and child values.
    EXPECT_EQ(ReadFile(Path("keep.tpd")), before);
}

}  // namespace
