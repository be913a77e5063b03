/*
 * Runs the firmware download page. The user picks either a hex file or a built-in image from a
 * drop-down whose row 0 means none, and both choices are remembered in stored settings values.
 * Download checks the image, asks for confirmation, may identify the device, and then lets
 * m_loader send the pages while each written page steps the progress bar. An empty m_strFileName
 * means nothing is selected, and m_bFromFile and m_lastLoad record whether the image came from a
 * file and how that load went.
 */
#include "firmware/firmware_dlg.h"

#include <filesystem>
#include <system_error>

#include "firmware/built_in_image.h"
#include "firmware/identification_row.h"
#include "link/j_exception.h"
#include "link/serial_exception.h"
#include "ui/requests.h"
#include "ui/text.h"

namespace {

// Remembering the choice is a convenience: a settings store that cannot be
// written must not stop the page.
template <class F>
void Remember(F&& write) {
    // Only JException is swallowed; any other exception from write still propagates.
    try {
        write();
    } catch (const JException&) {
    }
}

}  // namespace

ui::DialogTemplate CFirmwareDlg::Template() {
    using ui::Kind;
    namespace S = ui::Style;
    ui::DialogTemplate tpl;
    tpl.id = IDD;
    tpl.width = 450;
    tpl.height = 310;
    tpl.controls = {
        {Kind::Picture, ui::IDC_STATIC, ui::BitmapName(kLogoBitmap), 7, 7, 120, 36, S::CenterImage},
        {Kind::StaticText, IDC_HEADING, "To download new firmware into your product.", 140, 20, 240, 12, 0},
        {Kind::GroupBox, ui::IDC_STATIC, "1. Select firmware file", 7, 54, 340, 40, 0},
        {Kind::PushButton, IDC_SELECT_FILE, "Select File", 17, 70, 70, 14, S::TabStop | S::Group},
        {Kind::ComboBox, IDC_BUILT_IN, "", 97, 70, 150, 80, S::DropDownList | S::TabStop | S::Hidden},
        {Kind::GroupBox, ui::IDC_STATIC, "2. Connect device and start download", 7, 102, 340, 94, 0},
        {Kind::StaticText, IDC_FILE_LOADED, "File loaded : -", 17, 118, 320, 10, 0},
        {Kind::StaticText, IDC_SIZE, "Size : -", 17, 132, 320, 10, 0},
        {Kind::PushButton, IDC_DOWNLOAD, "Download", 17, 150, 70, 14, S::TabStop | S::Group | S::Disabled},
        {Kind::ProgressBar, IDC_PROGRESS, "", 17, 174, 320, 10, 0},
    };
    return tpl;
}

CFirmwareDlg::CFirmwareDlg()
    : CDialogP_VK(Template()),
      m_regFirmwareFile("Firmwarefile", CRegistryValue::Type::String),
      m_regDropDown("FirmwareDropDown", CRegistryValue::Type::Dword) {
    BindControl(IDC_BUILT_IN, m_builtIn);
    // The bar steps by 1 and UpdateFileInfo sets its range to the used page count, so the bar
    // reaches its end as the last page is written.
    m_loader.SetPageWrittenHandler([this] {
        if (ui::ProgressBar* bar = GetProgressBar()) bar->StepIt();
    });
}

CFirmwareDlg::~CFirmwareDlg() = default;

ui::ProgressBar* CFirmwareDlg::GetProgressBar() { return GetItem<ui::ProgressBar>(IDC_PROGRESS); }

bool CFirmwareDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    if (ui::Control* heading = GetDlgItem(IDC_HEADING)) heading->SetFontWeight(400);
    if (ui::ProgressBar* bar = GetProgressBar()) bar->SetStep(1);

    m_builtIn.ResetContent();
    m_builtIn.AddString("Select product");
    const auto images = GetBuiltInImages();
    // Table row i becomes drop-down row i + 1, after the placeholder at row 0.
    for (const BuiltInImage& image : images) m_builtIn.AddString(image.productName);
    std::uint32_t stored = 0;
    m_regDropDown.ReadDword(stored);
    // A value outside the table selects nothing, read as no built-in image.
    m_builtIn.SetCurSel(stored <= images.size() ? static_cast<int>(stored) : 0);

    // Row 0 restores the remembered file path. A built-in row loads its image and ignores that
    // path.
    if (DropDownRow() == 0) {
        m_regFirmwareFile.ReadString(m_strFileName);
        LoadSelectedFile();
    } else {
        ApplyDropDown();
    }
    UpdateFileInfo();
    return true;
}

void CFirmwareDlg::OnNotify(const ui::Notification& n) {
    if (n.code == ui::Notify::Clicked && n.id == IDC_SELECT_FILE) {
        const std::string path = ui::GetOpenFileName(kFileFilter, "hex", {}, ui::OFN_HIDEREADONLY, this);
        if (!path.empty()) SelectFile(path);
    } else if (n.code == ui::Notify::Clicked && n.id == IDC_DOWNLOAD) {
        DownloadSelected();
    } else if (n.code == ui::Notify::SelChange && n.id == IDC_BUILT_IN) {
        SelectBuiltInImage(DropDownRow(), true);
    } else {
        CDialogP_VK::OnNotify(n);
    }
}

int CFirmwareDlg::DropDownRow() const {
    const int selection = m_builtIn.GetCurSel();
    // A negative GetCurSel, meaning nothing is selected, counts as row 0.
    return selection < 0 ? 0 : selection;
}

void CFirmwareDlg::SelectFile(const std::string& path) {
    m_strFileName = path;
    LoadSelectedFile();
    UpdateFileInfo();
}

void CFirmwareDlg::SelectBuiltInImage(int row, bool remember) {
    // Valid rows run from 0 to the table size; with five images that is 0 to 5. Anything else
    // falls back to 0, meaning no image.
    if (row < 0 || row > static_cast<int>(GetBuiltInImages().size())) row = 0;
    m_builtIn.SetCurSel(row);
    ApplyDropDown();
    if (remember) Remember([&] { m_regDropDown.WriteDword(static_cast<std::uint32_t>(row)); });
    UpdateFileInfo();
}

void CFirmwareDlg::LoadSelectedFile() {
    // A regular file only: a FIFO or device of that name would block the read.
    std::error_code error;
    if (!m_strFileName.empty() && std::filesystem::is_regular_file(m_strFileName, error)) {
        m_lastLoad = m_loader.LoadHexFile(m_strFileName);
        m_bFromFile = true;
    } else {
        // A missing or irregular file clears the name, and the empty name is remembered as well,
        // so the next start does not try it again.
        m_strFileName.clear();
        m_bFromFile = false;
    }
    Remember([&] { m_regFirmwareFile.WriteString(m_strFileName); });
}

void CFirmwareDlg::ApplyDropDown() {
    const int row = DropDownRow();
    m_bFromFile = false;
    // The last file load is reset so that ImageProblem cannot report a stale file error against a
    // built-in image.
    m_lastLoad = HexLoadResult{};
    if (row == 0) {
        m_strFileName.clear();
        Remember([&] { m_regFirmwareFile.WriteString(m_strFileName); });
        return;
    }
    // Here row is 1..size, so row - 1 indexes the table.
    const BuiltInImage& image = GetBuiltInImages()[static_cast<std::size_t>(row - 1)];
    m_loader.LoadBuiltInImage(image.resourceId);
    m_strFileName = std::string(image.imageName);
}

void CFirmwareDlg::UpdateFileInfo() {
    EnableDlgItem(IDC_SELECT_FILE, true);
    ui::ProgressBar* bar = GetProgressBar();
    if (!m_strFileName.empty()) {
        EnableDlgItem(IDC_DOWNLOAD, true);
        const int pages = m_loader.CountUsedPages();
        SetDlgItemText(IDC_FILE_LOADED, "File loaded : " + m_strFileName);
        // The size counts whole used pages. For example, 3 pages show 3 * HexPage::kSize bytes.
        SetDlgItemText(IDC_SIZE, "Size : " + std::to_string(pages * static_cast<int>(HexPage::kSize)) + " bytes");
        if (bar) bar->SetRange(0, pages);
    } else {
        EnableDlgItem(IDC_DOWNLOAD, false);
        SetDlgItemText(IDC_FILE_LOADED, "File loaded : -");
        SetDlgItemText(IDC_SIZE, "Size : -");
    }
    if (bar) bar->SetPos(0);
}

int CFirmwareDlg::Ask(const std::string& text, unsigned flags) { return ui::MessageBox(text, {}, flags, this); }

std::string CFirmwareDlg::ImageProblem() const {
    // A failed file load is reported first. A load with no used pages comes second, and that check
    // also applies to built-in images.
    if (m_bFromFile && !m_lastLoad.IsLoaded()) return m_lastLoad.Message(m_strFileName);
    if (m_loader.CountUsedPages() == 0)
        return "The file " + m_strFileName +
               " holds no data for the program memory from address 0x400 on: there is nothing to download.";
    return {};
}

CFirmwareDlg::DownloadOutcome CFirmwareDlg::DownloadSelected() {
    // A file selection is read again from disk, so the download uses the file as it is now, not as
    // it was when picked.
    if (DropDownRow() == 0) LoadSelectedFile();
    // The file gone, unreadable or empty: downloading the image still in
    // memory, or nothing, and then reporting "Download complete!" would tell
    // the technician a lie.
    if (m_strFileName.empty()) {
        UpdateFileInfo();
        return DownloadOutcome::NoImage;
    }
    if (const std::string problem = ImageProblem(); !problem.empty()) {
        UpdateFileInfo();
        Ask(problem, ui::MB_OK | ui::MB_ICONSTOP);
        return DownloadOutcome::NoImage;
    }
    UpdateFileInfo();
    // Damaged records only warn. No is the default button, and the download continues only on Yes.
    if (m_bFromFile && m_lastLoad.damagedRecords > 0 &&
        Ask(m_lastLoad.Message(m_strFileName) + "\n\nDo you still want to download this file?",
            ui::MB_YESNO | ui::MB_ICONSTOP | ui::MB_DEFBUTTON2) != ui::IDYES)
        return DownloadOutcome::Cancelled;

    if (Ask(kOverwriteWarning, ui::MB_YESNO | ui::MB_ICONEXCLAMATION) != ui::IDYES) return DownloadOutcome::Cancelled;
    // A false from IdentifyDevice, whether from a refused question or a port that would not open,
    // cancels before any button is disabled.
    if (!IdentifyDevice(m_strFileName)) return DownloadOutcome::Cancelled;

    ui::ProgressBar* bar = GetProgressBar();
    if (bar) bar->SetPos(0);
    // Both buttons stay disabled during the download, and UpdateFileInfo enables them again
    // afterwards.
    EnableDlgItem(IDC_DOWNLOAD, false);
    EnableDlgItem(IDC_SELECT_FILE, false);
    m_loader.SetPortOverride(GetPortOverride());
    m_loader.SetOwner(this);
    const bool done = m_loader.Download();
    if (bar) bar->SetPos(0);
    UpdateFileInfo();
    return done ? DownloadOutcome::Done : DownloadOutcome::Failed;
}

bool CFirmwareDlg::IdentifyDevice(const std::string& fileName) {
    // If no identification row matches the file name, the user is only warned and the download
    // goes ahead.
    const IdentificationRow* row = IdentificationRow::Find(fileName);
    if (!row) {
        Ask(kNoIdentification, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        return true;
    }
    // A row without a check also goes ahead, and no port is opened.
    if (!row->HasCheck()) return true;
    if (!OpenPort(GetLocalPort(), row->baud)) return false;

    bool right = true;
    try {
        for (const IdentificationQuery& query : row->queries)
            if (!query.IsRightAnswer(m_link.sendCommand(query.code, std::uint16_t{0}, kQueryTimeoutMs))) {
                right = false;
                break;
            }
    } catch (const JException&) {
        ClosePort();
        // A JException from the link leaves the answer unknown, so the user decides, and Yes
        // continues the download.
        return Ask(kNoResponse, ui::MB_YESNO | ui::MB_ICONSTOP | ui::MB_WRONGPRODUCT) == ui::IDYES;
    } catch (const CSerialException& e) {
        // The port itself failed (the adapter unplugged): nothing to ask about.
        ClosePort();
        ShowFailure(e.GetErrorMessage());
        return false;
    }
    // Every path that opened the port closes it before showing any question.
    ClosePort();
    if (!right) right = Ask(kWrongType, ui::MB_YESNO | ui::MB_ICONSTOP | ui::MB_WRONGPRODUCT) == ui::IDYES;
    return right;
}
