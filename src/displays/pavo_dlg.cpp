/*
 * Runs the floor display page that the model pages share. It keeps the settings in m_settings,
 * mirrors them into the controls, and carries them through a codec's display data to files and
 * devices. TakeFields reads the controls into m_settings and ShowFields writes them back; many
 * handlers call TakeFields first, and call ShowFields before UpdateControls, because
 * UpdateControls reaches TakeFields through ShowInputAllocation. Files and the saved page block
 * always go through the file codec, while SelectCodec picks the codec for the attached firmware.
 */
#include "displays/pavo_dlg.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <system_error>

#include "displays/display_data_text.h"
#include "displays/input_allocation.h"
#include "framework/damaged_file.h"
#include "framework/file_bytes.h"
#include "framework/record_reader.h"
#include "ui/edit.h"
#include "ui/requests.h"
#include "ui/text.h"

namespace {

constexpr int kFloorRows = static_cast<int>(pavo::kFloorCount);

// Floor names and texts are typed in capitals.
std::optional<char> UpperCaseChar(char c) { return static_cast<char>(ui::UpperCase(static_cast<unsigned char>(c))); }

// Zero-padded row label, e.g. 7 gives "07"; the buffer fits any int.
std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

// The codecs are built in Variant order A to F because GetCodec indexes m_codecs by the variant's
// numeric value.
CPavoDlg::CPavoDlg(ui::DialogTemplate tpl)
    : CDialogP_VK(std::move(tpl)),
      m_codecs{CPavoCodec(CPavoCodec::Variant::A), CPavoCodec(CPavoCodec::Variant::B), CPavoCodec(CPavoCodec::Variant::C),
               CPavoCodec(CPavoCodec::Variant::D), CPavoCodec(CPavoCodec::Variant::E), CPavoCodec(CPavoCodec::Variant::F)} {
    BindControl(IDC_BLINK, m_blink);
    BindControl(IDC_TETRIS, m_tetris);
    BindControl(IDC_PROGRESS, m_progress);
    BindControl(IDC_STATUS_LED, m_statusLed);
    SetStatusDisplay({&m_statusLed, &m_progress, IDC_STATUS_TEXT});
}

CPavoDlg::~CPavoDlg() { DestroyWindow(); }

bool CPavoDlg::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    // The model page gave its registered controls their start values before;
    // Cl&ear returns to them.
    BackupAllControls();
    ui::ListView& list = FloorList();
    list.InsertColumn(0, "In", 60);
    list.InsertColumn(1, "Show", 50);
    // One row per floor, labelled from 00 upward; ShowSelectedFloor treats a list of fewer than 2
    // rows as empty.
    for (int f = 0; f < kFloorRows; ++f) list.InsertItem(f, TwoDigits(f));
    if (auto* name = GetItem<ui::Edit>(IDC_FLOOR_NAME)) {
        name->SetLimitText(2);
        name->SetCharFilter(UpperCaseChar);
    }
    for (int k = 0; k < static_cast<int>(pavo::kMaxTextCount); ++k) {
        // A text the model page has no edit for is skipped by this null check.
        if (auto* text = GetItem<ui::Edit>(GetTextEditId(k))) {
            text->SetLimitText(pavo::kMaxTextLength);
            text->SetCharFilter(UpperCaseChar);
        }
    }
    SetLamp(CStaticLED::kIdle);
    SetStatusText("");
    SetInputType(0);
    // SetDefaults restores all controls from the backup taken above, so it must come after it; the
    // fields are then shown and floor 0 is selected.
    SetDefaults();
    ShowFields();
    SelectFloor(0);
    UpdateControls();
    return true;
}

// --- Fields ------------------------------------------------------------------------

void CPavoDlg::TakeFields() {
    m_settings.arrows = IsDlgButtonChecked(IDC_ARROWS) != 0;
    m_settings.chime = IsDlgButtonChecked(IDC_CHIME) != 0;
    m_settings.autoChimeWithArrows = IsDlgButtonChecked(IDC_AUTO_CHIME) != 0;
    // Without an inverted-inputs box the flag keeps its current value, e.g. the one read from the
    // device.
    if (GetDlgItem(GetInvertedInputsId())) m_settings.invertedInputs = IsDlgButtonChecked(GetInvertedInputsId()) != 0;
    m_settings.blinkInput = m_blink.IsChecked();
    m_settings.tetrisMode = m_tetris.IsChecked();
    m_settings.inputType = GetInputType();
    for (int k = 0; k < static_cast<int>(pavo::kMaxTextCount); ++k)
        if (GetDlgItem(GetTextEditId(k))) m_settings.texts[k] = GetDlgItemText(GetTextEditId(k));
    const int selected = FloorList().GetFirstSelected();
    // With no row selected (-1), the previous floor stays selected.
    if (selected >= 0) m_nSelectedFloor = selected;
}

void CPavoDlg::ShowFields() {
    CheckDlgButton(IDC_ARROWS, m_settings.arrows);
    CheckDlgButton(IDC_CHIME, m_settings.chime);
    CheckDlgButton(IDC_AUTO_CHIME, m_settings.autoChimeWithArrows);
    if (GetDlgItem(GetInvertedInputsId())) CheckDlgButton(GetInvertedInputsId(), m_settings.invertedInputs);
    m_blink.SetCheckValue(m_settings.blinkInput);
    m_tetris.SetCheckValue(m_settings.tetrisMode);
    SetInputType(m_settings.inputType);
    for (int k = 0; k < static_cast<int>(pavo::kMaxTextCount); ++k)
        if (GetDlgItem(GetTextEditId(k))) SetDlgItemText(GetTextEditId(k), m_settings.texts[k]);
    ShowArrivalChime();
}

void CPavoDlg::RefillFloorList() {
    ui::ListView& list = FloorList();
    for (int f = 0; f < kFloorRows; ++f) list.SetItemText(f, 1, m_settings.floorNames[f]);
}

void CPavoDlg::ShowSelectedFloor() {
    const ui::ListView& list = FloorList();
    // Before the rows exist, the name field is only cleared.
    if (list.GetItemCount() < 2) {
        SetDlgItemText(IDC_FLOOR_NAME, "");
        return;
    }
    // A click in the list may have moved the selection since the fields were taken.
    if (const int selected = list.GetFirstSelected(); selected >= 0) m_nSelectedFloor = selected;
    // Clamped so that a stale index cannot address a floor name outside the list.
    const int row = std::clamp(m_nSelectedFloor, 0, kFloorRows - 1);
    SetDlgItemText(IDC_FLOOR_INDEX, TwoDigits(row));
    SetDlgItemText(IDC_FLOOR_NAME, m_settings.floorNames[row]);
}

void CPavoDlg::ShowArrivalChime() { SetDlgItemText(IDC_CHIME_TEXT, m_settings.ArrivalChimeText()); }

void CPavoDlg::ShowInputAllocation() {
    // Taken first so that the allocation uses the input type and check boxes as the user sees
    // them.
    TakeFields();
    auto allocation = [this] {
        return InputAllocation::Compute(GetInputType(), GetTopFloor(), m_settings.arrows, m_settings.chime,
                                        m_settings.blinkInput);
    };
    InputAllocation a = allocation();
    // When there are too few inputs, the chime is given up: the box is unchecked and the labels
    // are recomputed without it.
    if (a.TooMany()) {
        ui::AfxMessageBox(pavo::kTooManyInputs);
        m_settings.chime = false;
        ShowFields();
        // The labels follow the chime that was switched off.
        a = allocation();
    }
    SetDlgItemText(IDC_ARROWS_LABEL, a.arrowsLabel);
    SetDlgItemText(IDC_CHIME_LABEL, a.chimeLabel);
    for (int k = 0; k < static_cast<int>(pavo::kInputCount); ++k)
        if (GetDlgItem(GetInputLabelId(k))) SetDlgItemText(GetInputLabelId(k), a.inputLabels[k]);
}

// --- Virtual operations --------------------------------------------------------------

void CPavoDlg::UpdateControls() {
    // ShowSelectedFloor goes first and picks up any selection the list moved since the last
    // TakeFields.
    ShowSelectedFloor();
    ShowArrivalChime();
    ShowInputAllocation();
}

void CPavoDlg::EndOperation(bool completed) {
    // The lamp and "Done" are set the same way whether or not the operation completed; ShowFields
    // precedes UpdateControls so that the TakeFields inside ShowInputAllocation reads back the
    // fields rather than older control values.
    CDialogP_VK::EndOperation(completed);
    SetLamp(CStaticLED::kIdle);
    SetStatusText("Done");
    ShowFields();
    UpdateControls();
}

void CPavoDlg::SetDefaults() {
    // Only the floor names and texts come from DisplaySettings::Defaults; the registered controls
    // return to their backed-up values, and blink and tetris are read back from the restored
    // buttons.
    const DisplaySettings defaults = DisplaySettings::Defaults();
    m_settings.floorNames = defaults.floorNames;
    RefillFloorList();
    RestoreAllControls();
    m_settings.blinkInput = m_blink.IsChecked();
    m_settings.tetrisMode = m_tetris.IsChecked();
    SetInputType(0);
    // SetDefaults does not call ShowFields; its callers do.
    m_settings.arrows = true;
    m_settings.chime = true;
    m_settings.autoChimeWithArrows = true;
    m_settings.invertedInputs = false;
    m_settings.arrivalChime = 0;
    m_settings.texts = defaults.texts;
}

int CPavoDlg::GetTopFloor() { return m_settings.GetTopFloor(); }

int CPavoDlg::GetInputType() {
    const int t = m_settings.inputType;
    // Only 1 and 2 are kept, so any other stored value, e.g. 5, reads as 0.
    return t == 1 || t == 2 ? t : 0;
}

void CPavoDlg::SetInputType(int type) { m_settings.inputType = type == 1 || type == 2 ? type : 0; }

void CPavoDlg::SelectFloor(int row) {
    // Example: -3 selects row 0, and a row past the list selects the last; focus moves to the name
    // edit.
    row = std::clamp(row, 0, kFloorRows - 1);
    ui::ListView& list = FloorList();
    list.SetItemSelected(row, true);
    list.EnsureVisible(row);
    m_nSelectedFloor = row;
    SetFocus(IDC_FLOOR_NAME);
}

void CPavoDlg::StoreDisplayData(CPavoCodec& codec) {
    // Taking the fields first makes the codec receive what the controls show; StorePageData then
    // adds the model page's own bytes to the same display data.
    TakeFields();
    m_settings.StoreTo(codec, GetTopFloor());
    StorePageData(codec.Data());
}

void CPavoDlg::LoadDisplayData(CPavoCodec& codec) {
    // Decoded into a local copy and then assigned field by field, around the list refill and the
    // model page's hooks.
    const DisplaySettings loaded = DisplaySettings::LoadFrom(codec);
    const auto& d = codec.Data();
    m_settings.floorNames = loaded.floorNames;
    RefillFloorList();
    ShowSelectedFloor();
    m_settings.arrivalChime = loaded.arrivalChime;
    // The top floor comes from its raw byte through the model page's SetTopFloor.
    SetTopFloor(d[pavo::kOffTopFloor]);
    SetInputType(loaded.inputType);
    // The signal mode and the flags go straight to the fields: taken from the
    // controls in between, the signal mode just read would be lost again.
    m_settings.arrows = loaded.arrows;
    m_settings.chime = loaded.chime;
    m_settings.autoChimeWithArrows = loaded.autoChimeWithArrows;
    m_settings.blinkInput = loaded.blinkInput;
    m_settings.tetrisMode = loaded.tetrisMode;
    m_settings.invertedInputs = loaded.invertedInputs;
    LoadPageData(d);
    // Texts are assigned after LoadPageData, and ShowFields precedes UpdateControls so that the
    // TakeFields it triggers reads back the loaded values instead of overwriting them.
    m_settings.texts = loaded.texts;
    ShowFields();
    UpdateControls();
}

bool CPavoDlg::Connect(unsigned port, std::uint32_t baud) {
    // A port that opens but fails identification is closed again.
    if (!OpenPort(port, baud)) return false;
    if (Identify()) {
        UpdateControls();
        return true;
    }
    ClosePort();
    return false;
}

CPavoCodec& CPavoDlg::SelectCodec(std::uint16_t& version) {
    // The version is stored in the out parameter before the check, so it is set even when kTooOld
    // is thrown.
    version = m_link.sendCommand(pavo::kCmdVersion, 0, pavo::kReplyTimeoutMs);
    const auto variant = CPavoCodec::ForFirmware(version);
    if (!variant) throw JException(pavo::kTooOld);
    return GetCodec(*variant);
}

std::uint8_t CPavoDlg::GetFeatureBits() {
    std::uint16_t identity = 0;
    // Any failure of the identify command is reported as a disconnection; the feature bits are the
    // low byte of the reply.
    if (CatchFailure([&] { identity = m_link.sendCommand(pavo::kCmdIdentify, 0, pavo::kReplyTimeoutMs); }))
        throw JException(pavo::kDisconnected);
    return static_cast<std::uint8_t>(identity & 0xFF);
}

// --- Files -----------------------------------------------------------------------------

std::string CPavoDlg::GetOpenFilter() const {
    const std::string ext = GetFileExtension();
    return GetProductName() + " Files (*." + ext + ")|*." + ext + "|All Files (*.*)|*.*||";
}

void CPavoDlg::OpenFile() { OpenSettings(""); }

void CPavoDlg::SaveFile() { SaveSettings(""); }

std::string CPavoDlg::OpenSettings(const std::string& name) {
    const std::string path =
        name.empty() ? ui::GetOpenFileName(GetOpenFilter(), GetFileExtension(), {}, ui::OFN_HIDEREADONLY, this) : name;
    // An empty path means the open dialog was cancelled; nothing changes.
    if (path.empty()) return {};
    std::vector<std::uint8_t> bytes;
    try {
        bytes = framework::FileBytes::Read(path);
    } catch (const std::system_error& e) {
        ui::AfxMessageBox(framework::FileBytes::Describe("Could not open the file", path, e.code().message()),
                          ui::MB_OK | ui::MB_ICONERROR);
        return {};
    }
    CPavoCodec& codec = GetFileCodec();
    // Anything longer than a display data file is taken as a settings file; Refused leaves the
    // page as it was, and otherwise the file codec's data is shown.
    if (bytes.size() > pavo::kLongestDisplayDataFile) {
        if (LoadFromBytes(bytes) == LoadStatus::Refused) return {};
        LoadDisplayData(codec);
        SetFileTitle(path);
        return path;
    }
    // A display data file: the version word, then the display data.
    if (bytes.size() < pavo::kFileHeaderSize + pavo::kDataSize) {
        // Too short for the version word plus the display data.
        ui::AfxMessageBox(kDamagedText);
        return {};
    }
    // An unknown version word only prompts the user: OK loads the data anyway, and Cancel leaves
    // the page untouched.
    if (framework::ReadU32(bytes.data()) != pavo::kFileVersion &&
        ui::AfxMessageBox(pavo::kUnknownFileVersion, ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK)
        return {};
    // Any bytes after the display data are ignored.
    std::copy_n(bytes.begin() + pavo::kFileHeaderSize, pavo::kDataSize, codec.Data().begin());
    LoadDisplayData(codec);
    SetFileTitle(path);
    return path;
}

std::string CPavoDlg::SaveSettings(const std::string& name) {
    // The page shows exactly what is saved (the texts as filtered).
    StoreDisplayData(GetFileCodec());
    // Loading back right after storing makes the controls show the stored, filtered values before
    // the base class writes the file.
    LoadDisplayData(GetFileCodec());
    return CDialogP_VK::SaveSettings(name);
}

// Bytes 0..3 carry the display data files' version word, so the block reads
// as such a file; readers ignore them and the bytes after the display data.
std::vector<std::uint8_t> CPavoDlg::GetPageData() {
    // What the fields show now: the file codec alone still holds the last
    // file, not an edit since or a read into another firmware's codec.
    StoreDisplayData(GetFileCodec());
    // Zero-filled to kPageDataSize, so the bytes beyond the display data are 0; the version word
    // goes lowest byte first.
    std::vector<std::uint8_t> block(pavo::kPageDataSize, 0);
    for (int i = 0; i < 4; ++i) block[i] = static_cast<std::uint8_t>(pavo::kFileVersion >> (8 * i));
    const auto& d = GetFileCodec().Data();
    std::copy(d.begin(), d.end(), block.begin() + pavo::kFileHeaderSize);
    return block;
}

std::vector<framework::DescribedSetting> CPavoDlg::DescribePageData(std::span<const std::uint8_t> block) {
    // A block too short to hold the display data yields no lines.
    if (block.size() < pavo::kFileHeaderSize + pavo::kDataSize) return {};
    pavo::DisplayData data;
    std::copy_n(block.begin() + pavo::kFileHeaderSize, pavo::kDataSize, data.begin());
    return pavo::DescribeDisplayData(data);
}

std::optional<std::vector<framework::DescribedSetting>> CPavoDlg::DescribeDataFile(std::span<const std::uint8_t> file) {
    // Sizes a display data file cannot have give nothing instead of a description.
    if (file.size() > pavo::kLongestDisplayDataFile || file.size() < pavo::kFileHeaderSize + pavo::kDataSize)
        return std::nullopt;
    char version[16];
    // The version word as 0x followed by eight hex digits.
    std::snprintf(version, sizeof version, "0x%08X", framework::ReadU32(file.data()));
    std::vector<framework::DescribedSetting> lines{{"display data file", version}};
    if (framework::ReadU32(file.data()) != pavo::kFileVersion) lines.back().value += " (not the known version word)";
    // A display data file has the page block's layout, so DescribePageData reads it directly.
    const auto data = DescribePageData(file);
    lines.insert(lines.end(), data.begin(), data.end());
    return lines;
}

void CPavoDlg::LoadExtraData(const std::uint8_t* data, std::uint32_t length) {
    // Only the file codec is filled here; the page shows it once LoadDisplayData runs.
    if (length < pavo::kFileHeaderSize + pavo::kDataSize)
        throw framework::DamagedFile("the display data block is shorter than the display data");
    std::copy_n(data + pavo::kFileHeaderSize, pavo::kDataSize, GetFileCodec().Data().begin());
}

// --- Editing ---------------------------------------------------------------------------

void CPavoDlg::Clear() {
    // TakeFields records the selected floor, which SetDefaults leaves unchanged.
    TakeFields();
    SetDefaults();
    ShowFields();
    UpdateControls();
}

void CPavoDlg::ChangeFloorName() {
    TakeFields();
    const int row = std::clamp(m_nSelectedFloor, 0, kFloorRows - 1);
    std::string typed = GetDlgItemText(IDC_FLOOR_NAME);
    // Uppercased again, then reduced by FloorNameCharacters to the characters a floor name may
    // hold and cut to 2.
    for (char& c : typed) c = static_cast<char>(ui::UpperCase(static_cast<unsigned char>(c)));
    std::string name = DisplaySettings::FloorNameCharacters(typed);
    if (name.size() > 2) name.resize(2);
    m_settings.floorNames[row] = name;
    ui::ListView& list = FloorList();
    list.SetItemText(row, 0, TwoDigits(row));
    list.SetItemText(row, 1, name);
    list.ClearSelection();
    // The selection moves to the next floor, wrapping from the last row to row 0.
    SelectFloor(row + 1 < kFloorRows ? row + 1 : 0);
    ShowFields();
    UpdateControls();
}

void CPavoDlg::StepArrivalChime(int delta) {
    TakeFields();
    // The setting travels in one byte: with 255 floors the spin's extra
    // setting would be 256, which the byte holds as 0 ("IN CAR").
    const int last = std::min(GetTopFloor() + 1, 255);
    int& chime = m_settings.arrivalChime;
    // A step of 0 or less raises the setting and wraps from last to 0; a positive step lowers it
    // and wraps from 0 to last. Example with top floor 10: last is 11, and raising 11 gives 0.
    if (delta <= 0) {
        if (++chime > last) chime = 0;
    } else if (--chime < 0) {
        chime = last;
    }
    ShowArrivalChime();
}

// --- Events ----------------------------------------------------------------------------

void CPavoDlg::OnNotify(const ui::Notification& n) {
    if (n.code == ui::Notify::Clicked) {
        switch (n.id) {
            case IDC_READ: ReadDevice(); return;
            case IDC_WRITE: WriteDevice(); return;
            case IDC_SAVE_FILE: SaveFile(); return;
            case IDC_OPEN_FILE: OpenFile(); return;
            case IDC_CLEAR: Clear(); return;
            case IDC_CHANGE: ChangeFloorName(); return;
            // The input type buttons only recompute the labels; the check boxes and list clicks
            // refresh everything.
            case IDC_BINARY:
            case IDC_GRAY:
            case IDC_ONE_PER_FLOOR: ShowInputAllocation(); return;
            case IDC_ARROWS:
            case IDC_CHIME:
            case IDC_BLINK:
            case IDC_FLOOR_LIST: UpdateControls(); return;
            default: break;
        }
    } else if (n.code == ui::Notify::ItemChanged && n.id == IDC_FLOOR_LIST) {
        // Takes the list's new selection into m_nSelectedFloor before refreshing.
        TakeFields();
        UpdateControls();
        return;
    } else if (n.code == ui::Notify::SpinDelta && n.id == IDC_CHIME_SPIN) {
        StepArrivalChime(n.delta);
        return;
    }
    // Everything not handled above goes to the base dialog.
    CDialogP_VK::OnNotify(n);
}

bool CPavoDlg::OnKeyDown(ui::Control* focused, ui::Key key, unsigned mods) {
    // Only Up and Down are handled here: they step the arrival chime while its text has focus, and
    // otherwise move the floor selection.
    if (key != ui::Key::Up && key != ui::Key::Down) return CDialogP_VK::OnKeyDown(focused, key, mods);
    TakeFields();
    const bool up = key == ui::Key::Up;
    if (focused && focused->GetDlgCtrlID() == IDC_CHIME_TEXT) {
        // Here the chime runs over 0..top floor, without the spin's extra step: with top floor 10,
        // Down from 10 gives 0 and Up from 0 gives 10.
        const int top = GetTopFloor();
        int& chime = m_settings.arrivalChime;
        if (up) {
            if (--chime < 0) chime = top;
        } else if (++chime > top) {
            chime = 0;
        }
        ShowArrivalChime();
        return true;
    }
    int row = m_nSelectedFloor;
    // Up stops at row 0 and Down wraps from the last row to row 0; clearing the selection first
    // leaves only the new row selected.
    if (up)
        row = std::max(row - 1, 0);
    else if (++row >= kFloorRows)
        row = 0;
    FloorList().ClearSelection();
    SelectFloor(row);
    ShowFields();
    ShowSelectedFloor();
    return true;
}

void CPavoDlg::OnTimer(int timerId) {
    // Killed at once so that each timer fires only a single time.
    KillTimer(timerId);
    ShowSelectedFloor();
}

void CPavoDlg::OnShowWindow(bool show) {
    // Refreshes the floor, chime text and input labels each time the page is shown.
    if (show) UpdateControls();
}
