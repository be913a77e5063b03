// The firmware page against virtual products: the hardware check by file
// name, the download through the page, and what the page restores at start.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/registry_value.h"
#include "firmware/built_in_image.h"
#include "firmware/firmware_dlg.h"
#include "firmware/identification_row.h"
#include "sim/application_product.h"
#include "sim/bootloader_product.h"
#include "sim/virtual_device.h"
#include "support/hex_record.h"
#include "support/temp_dir.h"
#include "ui/front_end.h"
#include "ui/headless_front_end.h"

namespace {

using Texts = std::vector<std::string>;
using Outcome = CFirmwareDlg::DownloadOutcome;

std::string Record(int type, unsigned address, const std::vector<std::uint8_t>& data) {
    return testsupport::HexRecord(type, address, data) + "\r\n";
}

// 200 bytes from 0x1000 on: pages 64 to 67.
std::string SmallImage() {
    std::string text;
    for (unsigned off = 0; off < 200; off += 20) {
        std::vector<std::uint8_t> data(20);
        for (unsigned i = 0; i < 20; ++i) data[i] = static_cast<std::uint8_t>(off + i * 3);
        text += Record(0, 0x1000 + off, data);
    }
    return text + Record(1, 0, {});
}

constexpr const char* kOverwrite = CFirmwareDlg::kOverwriteWarning;

class FirmwarePage : public ::testing::Test {
protected:
    FirmwarePage() {
        ui::FrontEnd::install(&front);
        front.setPolicy(ui::HeadlessFrontEnd::Policy::Affirmative);
    }
    ~FirmwarePage() override {
        if (device) device->stop();
        page.DestroyWindow();
        CDialogP_VK::SetPortOverride(std::nullopt);
        ui::FrontEnd::install(nullptr);
    }

    void Attach(std::shared_ptr<sim::BootloaderProduct> p) {
        if (device) device->stop();
        product = std::move(p);
        device = std::make_unique<sim::VirtualDevice>(product);
        device->start();
        CDialogP_VK::SetPortOverride(device->portPath());
    }

    std::string File(const std::string& name, const std::string& text = SmallImage()) {
        const std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    Texts Messages() const {
        Texts texts;
        for (const auto& box : front.messageBoxes()) texts.push_back(box.request.text);
        return texts;
    }

    std::string Stored(const char* name) const {
        std::string text;
        CRegistryValue(name, CRegistryValue::Type::String).ReadString(text);
        return text;
    }

    bool Enabled(int id) const { return page.GetDlgItem(id)->IsWindowEnabled(); }

    testsupport::ScopedConfigHome config;
    testsupport::TempDir dir;
    ui::HeadlessFrontEnd front;
    CFirmwareDlg page;
    std::shared_ptr<sim::BootloaderProduct> product;
    std::unique_ptr<sim::VirtualDevice> device;
};

TEST(IdentificationRow, FirstTagAnywhereInTheNameDecides) {
    struct Case {
        const char* name;
        const char* tag;  // null: no row
    };
    const Case cases[] = {
        {"app.kb.cna.hex", ".kb.cna.hex"},   // before ".cna.hex"
        {"app.cna.hex", ".cna.hex"},
        {"APP.CNA.HEX", nullptr},            // case-sensitive
        {"old.ven.hex.bak", ".ven.hex"},     // not only at the end
        {"/fw/x.sst.cnv.hex", ".sst.cnv.hex"},
        {"x.st.cnv.hex", ".st.cnv.hex"},
        {"x.r1.v_q.hex", ".r1.v_q.hex"},
        {"plain.hex", nullptr},
    };
    for (const Case& c : cases) {
        const IdentificationRow* row = IdentificationRow::Find(c.name);
        if (!c.tag)
            EXPECT_EQ(row, nullptr) << c.name;
        else
            EXPECT_TRUE(row && row->tag == c.tag) << c.name;
    }
}

// Every row's file name against the application of that row: accepted without
// a question, with one query (two for the variant rows) at the row's rate.
// The no-check row sends nothing.
TEST_F(FirmwarePage, EveryRowAcceptsItsOwnHardware) {
    page.Create();
    for (const IdentificationRow& row : IdentificationRow::Table()) {
        SCOPED_TRACE(std::string(row.tag));
        auto app = std::shared_ptr<sim::ApplicationProduct>(sim::ApplicationProduct::make(row.tag));
        ASSERT_TRUE(app);
        Attach(app);
        EXPECT_TRUE(page.IdentifyDevice("/fw/new" + std::string(row.tag)));
        EXPECT_EQ(Messages(), Texts{});
        EXPECT_EQ(device->stats().framesHeard, row.queries.size());
        if (row.HasCheck()) {
            EXPECT_EQ(app->baud(), row.baud);
        }
        EXPECT_FALSE(page.IsPortOpen());
        front.clearRecords();
    }
}

// Wrong hardware: the WRONG TYPE question decides. In the variant rows 0x27
// follows only a right 0x26 answer.
TEST_F(FirmwarePage, WrongTypeAsksAndTheAnswerDecides) {
    struct Case {
        const char* file;
        const char* device;
        int answer;
        std::uint64_t frames;
    };
    const Case cases[] = {
        {"a.kb.pv1.hex", ".pl.pv1.hex", ui::IDYES, 1},  // 0x0201 for 0x0203
        {"a.kb.pv1.hex", ".pl.pv1.hex", ui::IDNO, 1},
        {"a.kb.cna.hex", ".cna.hex", ui::IDNO, 2},      // 0x27: 6 for 5
        {"a.cna.hex", ".pl.pv2.hex", ui::IDNO, 1},      // 0x26: 0x0301, no 0x27
        {"a.r2.vbs.hex", ".r1.vbs.hex", ui::IDNO, 1},   // 0x1B high byte 0 for 9
    };
    page.Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " on " + c.device);
        Attach(std::shared_ptr<sim::ApplicationProduct>(sim::ApplicationProduct::make(c.device)));
        front.queueAnswer(c.answer);
        EXPECT_EQ(page.IdentifyDevice(c.file), c.answer == ui::IDYES);
        EXPECT_EQ(Messages(), Texts{CFirmwareDlg::kWrongType});
        EXPECT_EQ(front.messageBoxes().back().request.icon, ui::MessageIcon::Error);
        EXPECT_EQ(device->stats().framesHeard, c.frames);
        front.clearRecords();
    }
}

// No answer (silence) and a broken answer (bad checksum) are both "no
// response"; Yes goes on, No stops.
TEST_F(FirmwarePage, NoResponseAsksAndTheAnswerDecides) {
    page.Create();
    auto app = std::shared_ptr<sim::ApplicationProduct>(sim::ApplicationProduct::make(".ven.hex"));
    Attach(app);
    device->addFault(sim::Fault::parse("silent@1"));
    device->addFault(sim::Fault::parse("bad-checksum@2"));
    front.queueAnswer(ui::IDYES);
    EXPECT_TRUE(page.IdentifyDevice("a.ven.hex"));
    front.queueAnswer(ui::IDNO);
    EXPECT_FALSE(page.IdentifyDevice("a.ven.hex"));
    EXPECT_EQ(Messages(), (Texts{CFirmwareDlg::kNoResponse, CFirmwareDlg::kNoResponse}));
    EXPECT_FALSE(page.IsPortOpen());
}

// The whole "Download" through the page: the reset path, the progress bar
// stepped per page while the buttons are disabled, the image in the device.
TEST_F(FirmwarePage, DownloadWritesTheCheckedFile) {
    auto app = std::shared_ptr<sim::ApplicationProduct>(sim::ApplicationProduct::make(".pl.pv1.hex"));
    Attach(app);
    page.Create();
    page.SelectFile(File("v2.30.pl.pv1.hex"));
    EXPECT_EQ(page.GetDlgItemText(CFirmwareDlg::IDC_SIZE), "Size : 256 bytes");

    bool buttonsEnabled = true;
    int progressAtEnd = -1;
    front.setMessageBoxHandler([&](const ui::MessageBoxRequest& r) -> std::optional<int> {
        if (r.text == "Download complete!") {
            buttonsEnabled = Enabled(CFirmwareDlg::IDC_DOWNLOAD) || Enabled(CFirmwareDlg::IDC_SELECT_FILE);
            progressAtEnd = page.GetProgressBar()->GetPos();
        }
        return std::nullopt;
    });
    EXPECT_TRUE(page.Click(CFirmwareDlg::IDC_DOWNLOAD));
    EXPECT_EQ(Messages(), (Texts{kOverwrite, "Download complete!"}));
    EXPECT_FALSE(buttonsEnabled);
    EXPECT_EQ(progressAtEnd, 4);
    EXPECT_EQ(page.GetProgressBar()->GetPos(), 0);
    EXPECT_TRUE(Enabled(CFirmwareDlg::IDC_DOWNLOAD));
    EXPECT_EQ(app->resets(), 1);
    EXPECT_EQ(app->pagesWritten(), (std::vector<int>{64, 65, 66, 67}));
    const auto memory = app->memory();
    EXPECT_EQ(memory[0x1000], 0);
    EXPECT_EQ(memory[0x1000 + 199], static_cast<std::uint8_t>(180 + 19 * 3));
    EXPECT_EQ(memory[0x1000 + 200], 0xFF);
}

// Without a tag: the information box, then the download. ".r1.val.hex": no
// check and no traffic before the download. No to the overwrite question:
// nothing reaches the device.
TEST_F(FirmwarePage, QuestionsBeforeTheDownload) {
    struct Case {
        const char* file;
        int overwriteAnswer;
        Texts messages;
        Outcome outcome;
    };
    const Case cases[] = {
        {"custom.hex", ui::IDYES, {kOverwrite, CFirmwareDlg::kNoIdentification, "Download complete!"}, Outcome::Done},
        {"APP.CNA.HEX", ui::IDYES, {kOverwrite, CFirmwareDlg::kNoIdentification, "Download complete!"}, Outcome::Done},
        {"a.r1.val.hex", ui::IDYES, {kOverwrite, "Download complete!"}, Outcome::Done},
        {"a.r1.val.hex", ui::IDNO, {kOverwrite}, Outcome::Cancelled},
    };
    page.Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Attach(std::make_shared<sim::BootloaderProduct>());
        page.SelectFile(File(c.file));
        front.queueAnswer(c.overwriteAnswer);
        EXPECT_EQ(page.DownloadSelected(), c.outcome);
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(device->stats().framesIgnored, 0u);  // nothing at 9600 baud
        EXPECT_EQ(product->pagesWritten().size(), c.outcome == Outcome::Done ? 4u : 0u);
        if (c.outcome != Outcome::Done) {
            EXPECT_EQ(device->stats().framesHeard, 0u);
        }
        front.clearRecords();
    }
}

// The file is read again before the download: gone, not HEX or empty, it is
// not downloaded (no "Download complete!" for an image that never went out).
TEST_F(FirmwarePage, FileThatIsGoneOrHoldsNothingIsNotDownloaded) {
    Attach(std::make_shared<sim::BootloaderProduct>());
    page.Create();

    const std::string gone = File("gone.pl.pv1.hex");
    page.SelectFile(gone);
    std::remove(gone.c_str());
    EXPECT_EQ(page.DownloadSelected(), Outcome::NoImage);
    EXPECT_EQ(Messages(), Texts{});
    EXPECT_EQ(page.GetFileName(), "");
    EXPECT_EQ(Stored("Firmwarefile"), "");
    EXPECT_FALSE(Enabled(CFirmwareDlg::IDC_DOWNLOAD));
    EXPECT_EQ(page.GetDlgItemText(CFirmwareDlg::IDC_FILE_LOADED), "File loaded : -");

    for (const char* text : {"not a hex file\n", ":00000001FF\r\n"}) {
        front.clearRecords();
        page.SelectFile(File("bad.pl.pv1.hex", text));
        EXPECT_EQ(page.DownloadSelected(), Outcome::NoImage);
        ASSERT_EQ(front.messageBoxes().size(), 1u);
        EXPECT_NE(Messages().front().find("bad.pl.pv1.hex"), std::string::npos);
    }
    EXPECT_EQ(device->stats().framesHeard, 0u);
}

TEST_F(FirmwarePage, SelectFileShowsAndRemembersTheFile) {
    page.Create();
    EXPECT_FALSE(page.GetDlgItem(CFirmwareDlg::IDC_BUILT_IN)->IsWindowVisible());
    EXPECT_EQ(page.GetDlgItem(CFirmwareDlg::IDC_HEADING)->GetFontWeight(), 400);
    EXPECT_FALSE(Enabled(CFirmwareDlg::IDC_DOWNLOAD));
    EXPECT_EQ(page.GetDlgItemText(CFirmwareDlg::IDC_SIZE), "Size : -");

    const std::string path = File("a.pl.pv2.hex");
    front.queueFileName(path);
    EXPECT_TRUE(page.Click(CFirmwareDlg::IDC_SELECT_FILE));
    ASSERT_EQ(front.fileDialogs().size(), 1u);
    EXPECT_EQ(front.fileDialogs()[0].request.filter, CFirmwareDlg::kFileFilter);
    EXPECT_EQ(front.fileDialogs()[0].request.defaultExtension, "hex");
    EXPECT_EQ(page.GetDlgItemText(CFirmwareDlg::IDC_FILE_LOADED), "File loaded : " + path);
    EXPECT_EQ(page.GetDlgItemText(CFirmwareDlg::IDC_SIZE), "Size : 256 bytes");
    EXPECT_TRUE(Enabled(CFirmwareDlg::IDC_DOWNLOAD));
    EXPECT_EQ(page.GetProgressBar()->GetUpper(), 4);
    EXPECT_EQ(Stored("Firmwarefile"), path);

    // The next start restores it.
    page.DestroyWindow();
    page.Create();
    EXPECT_EQ(page.GetFileName(), path);
    EXPECT_EQ(page.GetDlgItemText(CFirmwareDlg::IDC_SIZE), "Size : 256 bytes");
}

// "FirmwareDropDown" selects a built-in image at start, before any stored
// file; a value outside the table counts as none.
TEST_F(FirmwarePage, StoredDropDownSelectsABuiltInImage) {
    const std::string path = File("a.pl.pv2.hex");
    CRegistryValue("Firmwarefile", CRegistryValue::Type::String).WriteString(path);
    CRegistryValue dropDown("FirmwareDropDown", CRegistryValue::Type::Dword);

    dropDown.WriteDword(3);
    page.Create();
    EXPECT_EQ(page.GetFileName(), "talmask_2.02.cna.hex");
    FirmwareLoader reference;
    reference.LoadBuiltInImage(190);
    EXPECT_EQ(page.GetDlgItemText(CFirmwareDlg::IDC_SIZE),
              "Size : " + std::to_string(reference.CountUsedPages() * 64) + " bytes");
    EXPECT_EQ(page.GetLoader().CountUsedPages(), reference.CountUsedPages());
    page.DestroyWindow();

    dropDown.WriteDword(9);
    page.Create();
    EXPECT_EQ(page.GetFileName(), path);
}

// The built-in image goes out like a file; the CLI's choice leaves the stored one alone.
TEST_F(FirmwarePage, BuiltInImageDownloadsAfterItsCheck) {
    auto app = std::shared_ptr<sim::ApplicationProduct>(sim::ApplicationProduct::make(".cna.hex"));
    Attach(app);
    page.Create();
    page.SelectBuiltInImage(3, false);
    EXPECT_EQ(page.DownloadSelected(), Outcome::Done);
    EXPECT_EQ(Messages(), (Texts{kOverwrite, "Download complete!"}));
    std::uint32_t stored = 77;
    CRegistryValue("FirmwareDropDown", CRegistryValue::Type::Dword).ReadDword(stored);
    EXPECT_EQ(stored, 77u);  // not written

    FirmwareLoader reference;
    reference.LoadBuiltInImage(190);
    const auto memory = app->memory();
    for (int i = 0; i < reference.GetPageCount(); ++i) {
        const HexPage& p = reference.GetPage(i);
        if (p.used) {
            EXPECT_TRUE(std::equal(p.data.begin(), p.data.end(), memory.begin() + i * 64)) << "page " << i;
        }
    }
}

}  // namespace
