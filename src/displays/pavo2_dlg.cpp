/*
 * Builds the Pavo2 page on top of the shared Pavo display dialog, adding two sound lists backed by
 * the page's own sound store, the per-input labels and two flag bits in the display data. The
 * fixed-message list has 8 rows, and fixed rows map to sound slots 0..7. Floor rows map to slot
 * row + 8. Which list a selection belongs to is decided by the keyboard focus, and the last slot
 * seen that way is kept in m_nRememberedSlot so that buttons outside the lists still act on it.
 * UpdateControls is the common refresh after every change, and the device operations run their
 * steps inside RunTransfer or RunOnOpenPort.
 */
#include "displays/pavo2_dlg.h"

#include <cstdio>

#include "displays/pavo2_input_map.h"
#include "displays/pavo2_settings.h"
#include "framework/show_product_dlg.h"
#include "sound/sound_page_controls.h"
#include "sound/sound_page_texts.h"
#include "ui/edit.h"
#include "ui/requests.h"
#include "ui/text.h"

namespace {

// Formats up to two ints into a 256-byte buffer, which snprintf truncates if the output is longer;
// both ints are always passed, and a format that uses one ignores the second. Example:
// kVersionFormat with 2 and 5 gives "SW version: 2.05".
std::string Format(const char* format, int a, int b = 0) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

// The sound store shares m_link with the page; the setting controls are built from the Pavo2 rows
// and handed to the base page only once they exist.
CPavo2Dlg::CPavo2Dlg() : CPavoDlg(Template()), SoundStore(m_link), m_settingControls(Pavo2Settings()) {
    UseSettings(m_settingControls);
}

// Destroys the window while this class's members and bases are still alive.
CPavo2Dlg::~CPavo2Dlg() { DestroyWindow(); }

bool CPavo2Dlg::OnInitDialog() {
    // The start values, which Cl&ear returns to.
    m_settingControls.ApplyStartValues();
    // Limits the fixed-message box to kMaxTextLength and upper-cases each typed character; the
    // filter always returns a value, so no character is refused.
    if (auto* text = GetItem<ui::Edit>(IDC_FIXED_TEXT)) {
        text->SetLimitText(pavo::kMaxTextLength);
        text->SetCharFilter([](char c) -> std::optional<char> {
            return static_cast<char>(ui::UpperCase(static_cast<unsigned char>(c)));
        });
    }
    // Both lists use the same clip-state images, so a slot's sound state looks the same in either
    // list.
    const ui::ImageStrip states = SoundPageControls::ClipStates();
    ui::ListView& fixed = FixedList();
    fixed.SetImageList(states);
    fixed.InsertColumn(0, "", 35);
    fixed.InsertColumn(1, "Nr.", 35);
    fixed.InsertColumn(2, "Text", 190);  // the list's spare width: messages run up to 31 characters
    fixed.InsertColumn(3, "Sound file", 125);
    fixed.InsertColumn(4, "Time", 60);
    // One row per fixed message, numbered 1..8 in column 1; the text column and the sound columns
    // are filled later by RefreshSoundLists.
    for (int r = 0; r < kFixedCount; ++r) {
        fixed.InsertItem(r, "");
        fixed.SetItemText(r, 1, std::to_string(r + 1));
    }
    // The base set-up runs before the floor list's sound columns are added; those columns go in at
    // indexes 2 and 3, which are the columns RefreshSoundLists passes to ShowClip for floors.
    CPavoDlg::OnInitDialog();
    ui::ListView& floors = FloorList();
    floors.SetImageList(states);
    floors.InsertColumn(2, "Sound file", 125);
    floors.InsertColumn(3, "Time", 60);
    // The first refresh fills both lists and the input labels.
    UpdateControls();
    return true;
}

// --- Selection -----------------------------------------------------------------------

int CPavo2Dlg::SelectedSlotIndex() const {
    // The focus decides the list. In the fixed list or its box, the index is the selected row, or
    // m_nFixedRow when none is selected (0..7). In the floor list or name box, it is the selected
    // row or GetSelectedFloor(), plus 8; floor row 3 gives 11, and a long floor list can give
    // kSlotCount or more. Otherwise it is the remembered slot, which is -1 until one is recorded.
    const ui::Control* focus = GetFocus();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    if (id == IDC_FIXED_LIST || id == IDC_FIXED_TEXT) {
        const int row = FixedList().GetFirstSelected();
        return row >= 0 ? row : m_nFixedRow;
    }
    if (id == IDC_FLOOR_LIST || id == IDC_FLOOR_NAME) {
        const int row = FloorList().GetFirstSelected();
        return (row >= 0 ? row : GetSelectedFloor()) + kFixedCount;
    }
    return m_nRememberedSlot;
}

// Narrows the index to a slot: a negative index, or one at kSlotCount or above, becomes kNoSlot.
std::uint8_t CPavo2Dlg::GetSelectedSlot() const {
    const int slot = SelectedSlotIndex();
    return slot >= 0 && slot < kSlotCount ? static_cast<std::uint8_t>(slot) : kNoSlot;
}

void CPavo2Dlg::RememberSlot() {
    // Only a non-negative index replaces the remembered one; an index past kSlotCount is stored as
    // it is.
    if (const int slot = SelectedSlotIndex(); slot >= 0) m_nRememberedSlot = slot;
}

void CPavo2Dlg::SelectFixed(int row) {
    // Rows outside 0..7 are ignored. The text box is loaded from the settings before the focus
    // moves into it.
    if (row < 0 || row >= kFixedCount) return;
    // The focus first: whoever watches the list sees the fixed slot selected.
    m_nFixedRow = row;
    SetDlgItemText(IDC_FIXED_TEXT, GetFixedText(row));
    SetFocus(IDC_FIXED_TEXT);
    ui::ListView& list = FixedList();
    // Clearing first keeps the single-selection list at exactly one selected row; EnsureVisible
    // scrolls it into view.
    list.ClearSelection();
    list.SetItemSelected(row, true);
    list.EnsureVisible(row);
}

void CPavo2Dlg::SelectSlot(std::uint8_t slot) {
    // Slots at kSlotCount or above are ignored. The focus is set before RememberSlot, because
    // SelectedSlotIndex reads the focus to tell which list the new slot belongs to.
    if (slot >= kSlotCount) return;
    if (slot < kFixedCount) {
        SelectFixed(slot);
    } else {
        SetFocus(IDC_FLOOR_NAME);
        FloorList().ClearSelection();
        SelectFloor(slot - kFixedCount);
    }
    RememberSlot();
    UpdateControls();
}

// Puts the list selection back on the remembered slot after a refresh. It returns at once when no
// slot is remembered, or when the row is already selected, so the text box is not reloaded
// needlessly.
void CPavo2Dlg::ShowRememberedSlot() {
    const int slot = m_nRememberedSlot;
    if (slot < 0) return;
    if (slot < kFixedCount) {
        ui::ListView& list = FixedList();
        if (list.GetFirstSelected() == slot) return;
        list.ClearSelection();
        list.SetItemSelected(slot, true);
        // A fixed slot also becomes m_nFixedRow, and its text is shown in the box.
        m_nFixedRow = slot;
        SetDlgItemText(IDC_FIXED_TEXT, GetFixedText(slot));
        return;
    }
    ui::ListView& list = FloorList();
    const int row = slot - kFixedCount;
    // A remembered floor row past the list's end is skipped; for example, slot 50 with 30 floor
    // rows gives row 42, which is not shown. m_nSelectedFloor is set directly rather than through
    // SelectFloor.
    if (row >= list.GetItemCount() || list.GetFirstSelected() == row) return;
    list.ClearSelection();
    list.SetItemSelected(row, true);
    m_nSelectedFloor = row;
}

// --- Refresh ---------------------------------------------------------------------------

void CPavo2Dlg::RefreshSoundLists() {
    // Deleted clips are removed before the lists are drawn. Fixed rows show slot = row, with the
    // sound in columns 3 and 4, and reread their text into column 2 so edits appear.
    RemoveDeletedClips();
    ui::ListView& fixed = FixedList();
    for (int row = 0; row < kFixedCount; ++row) {
        SoundPageControls::ShowClip(fixed, row, FindClip(static_cast<std::uint8_t>(row)), 3, 4);
        fixed.SetItemText(row, 2, GetFixedText(row));
    }
    // Only the first kSoundFloorRows floor rows get sound columns, as slot row + 8; floor rows
    // past them are not touched.
    ui::ListView& floors = FloorList();
    for (int row = 0; row < kSoundFloorRows; ++row)
        SoundPageControls::ShowClip(floors, row, FindClip(static_cast<std::uint8_t>(row + kFixedCount)), 2, 3);
}

void CPavo2Dlg::ShowInputMap() {
    // A floor sound is any clip that is not deleted with a slot of 8 or more. Input 8 becomes a
    // trigger only if such a clip exists and arrivalChime is 0.
    bool floorSound = false;
    for (const auto& clip : GetClips())
        if (!clip->m_bDeleted && clip->m_nSlot >= kFixedCount) floorSound = true;
    const DisplaySettings& s = GetSettings();
    const auto labels = Pavo2InputMap::Labels({.inputType = GetInputType(),
                                               .typeText = InputType().GetWindowText(),
                                               .floors = Floors().GetInt(),
                                               .arrows = s.arrows,
                                               .chime = s.chime,
                                               .blink = s.blinkInput,
                                               .trigger = s.arrivalChime == 0 && floorSound});
    // The 8 labels go to IDC_INPUT_LABEL in input order.
    for (int i = 0; i < static_cast<int>(pavo::kInputCount); ++i) SetDlgItemText(IDC_INPUT_LABEL[i], labels[i]);
}

void CPavo2Dlg::UpdateControls() {
    // A selection moved by the keyboard or by the page counts as the last click.
    const ui::Control* focus = GetFocus();
    const int id = focus ? focus->GetDlgCtrlID() : 0;
    // The slot is recorded only while the focus is in a list or its box; otherwise the remembered
    // slot is kept and shown again.
    if (id == IDC_FIXED_LIST || id == IDC_FIXED_TEXT || id == IDC_FLOOR_LIST || id == IDC_FLOOR_NAME) RememberSlot();
    ShowRememberedSlot();
    CPavoDlg::UpdateControls();
    RefreshSoundLists();
    ShowInputMap();
    // While an operation runs the port keeps the whole page disabled.
    if (IsPortOpen()) return;
    // All controls are enabled first, and EnableButtons then sets the sound buttons, so its
    // choices are not overwritten.
    for (ui::Control* control : GetControls()) control->EnableWindow(true);
    SoundPageControls::EnableButtons(*this, *this,
                                     {.write = IDC_WRITE, .readSounds = IDC_READ_SOUNDS, .playAll = IDC_PLAY_ALL,
                                      .playSelected = IDC_PLAY_SELECTED, .remove = IDC_REMOVE, .exportFile = IDC_EXPORT});
}

// --- The display data ------------------------------------------------------------------

void CPavo2Dlg::SetDefaults() {
    // The sounds are retired before the base resets the data, and texts past the fixed messages
    // are emptied afterwards.
    RetireAll();
    CPavoDlg::SetDefaults();
    ClearUnusedTexts();
}

int CPavo2Dlg::GetTopFloor() { return Floors().GetInt(); }

void CPavo2Dlg::SetTopFloor(int topFloor) { Floors().SetText(std::to_string(topFloor)); }

int CPavo2Dlg::GetInputType() {
    // Any other selection, including -1 for none, reads as Binary.
    const int sel = InputType().GetCurSel();
    return sel == Pavo2InputMap::kGray || sel == Pavo2InputMap::kDecimal ? sel : Pavo2InputMap::kBinary;
}

void CPavo2Dlg::SetInputType(int type) {
    // After the base stores the type, the box shows the value the settings actually hold.
    CPavoDlg::SetInputType(type);
    InputType().SetCurSel(GetSettings().inputType);
}

void CPavo2Dlg::ClearUnusedTexts() {
    auto& texts = GetSettings().texts;
    // Texts at index 8 and above are emptied; indexes 0..7 hold the fixed messages.
    for (std::size_t k = kFixedCount; k < texts.size(); ++k) texts[k].clear();
}

void CPavo2Dlg::StorePageData(pavo::DisplayData& data) {
    // Only sets bits, and never clears them. Chime index kChimeEn81, which is "EN81-70" in the
    // box's list, sets kFlagEn81Chime; a checked large-font box sets kFlagLargeFont.
    if (ChimeType().GetCurSel() == kChimeEn81) data[pavo::kOffFlags] |= pavo::kFlagEn81Chime;
    if (LargeFont().IsChecked()) data[pavo::kOffFlags] |= pavo::kFlagLargeFont;
}

void CPavo2Dlg::LoadPageData(const pavo::DisplayData& data) {
    // The reverse of StorePageData: the chime flag selects index 1 (EN81-70), and its absence
    // selects 0 (3-Tone).
    ChimeType().SetCurSel((data[pavo::kOffFlags] & pavo::kFlagEn81Chime) ? kChimeEn81 : 0);
    LargeFont().SetCheckValue((data[pavo::kOffFlags] & pavo::kFlagLargeFont) ? 1 : 0);
}

void CPavo2Dlg::StoreDisplayData(CPavoCodec& codec) {
    // Emptying the unused texts before encoding means they always travel empty.
    ClearUnusedTexts();
    CPavoDlg::StoreDisplayData(codec);
}

void CPavo2Dlg::LoadDisplayData(CPavoCodec& codec) {
    // Texts past the fixed messages that come from a device or a file are dropped after decoding,
    // then the page is redrawn.
    CPavoDlg::LoadDisplayData(codec);
    ClearUnusedTexts();
    UpdateControls();
}

void CPavo2Dlg::ChangeFixedText() {
    TakeFields();
    const int selected = FixedList().GetFirstSelected();
    // The target row is the list's selection, or m_nFixedRow when nothing is selected; both stay
    // within 0..7.
    const int row = selected >= 0 ? selected : m_nFixedRow;
    GetSettings().texts[row] = GetDlgItemText(IDC_FIXED_TEXT);
    UpdateControls();
}

void CPavo2Dlg::ShowProduct() { ShowProductDlg().Show(IDB_PICTURE, kPictureCaption, this); }

// --- Device operations ---------------------------------------------------------------

bool CPavo2Dlg::Identify() {
    // Shows the message and yields false, so each check can refuse in one return.
    auto refuse = [](const std::string& text) {
        ui::AfxMessageBox(text);
        return false;
    };
    std::uint16_t identity = 0;
    // Any failure of the identify command reports "not detected" with the failure text appended.
    if (auto failure = CatchFailure([&] { identity = m_link.sendCommand(pavo::kCmdIdentify, 0, pavo::kReplyTimeoutMs); }))
        return refuse(pavo2::kNotDetected + *failure);
    // The reply must be model << 8 | variant, that is 3 << 8 | 1 = 0x0301.
    if (identity != pavo2::kIdentification) return refuse(pavo2::kNotPavo2);
    // A display that falls silent at its version is not there after all.
    if (auto failure = CatchFailure([&] { m_link.sendCommand(pavo::kCmdVersion, 0, pavo::kReplyTimeoutMs); }))
        return refuse(pavo2::kNotDetected + *failure);
    return true;
}

bool CPavo2Dlg::ReadDevice() {
    TakeFields();
    m_progress.SetRange(0, 125);
    m_progress.SetPos(0);
    // SelectCodec reports the device version: the high byte is shown as the major part and the low
    // byte as the minor part, so 0x0205 shows "2.05". The display data is read and loaded before
    // the sound index, and both use the same progress bar.
    return RunTransfer(pavo2::kConnecting, [this] {
        std::uint16_t version = 0;
        CPavoCodec& codec = SelectCodec(version);
        SetDlgItemText(IDC_SW_VERSION, Format(pavo2::kVersionFormat, version >> 8, version & 0xFF));
        m_link.sendCommand(pavo::kCmdBegin, 0, pavo::kReplyTimeoutMs);
        SetLamp(CStaticLED::kConnected);
        SetStatusText(pavo2::kReading);
        ShowFields();
        codec.ReadFromDevice(m_link, &m_progress);
        LoadDisplayData(codec);
        m_link.sendCommand(pavo::kCmdVersion, 0, pavo::kReplyTimeoutMs);
        SetStatusText(pavo2::kReadingSounds);
        ReadSoundIndex(&m_progress);
        SetStatusText("");
    });
}

bool CPavo2Dlg::WriteDevice() {
    TakeFields();
    // Cancelling here returns false without touching the port.
    if (ui::AfxMessageBox(pavo2::kWriteQuestion, ui::MB_OKCANCEL | ui::MB_ICONQUESTION) != ui::IDOK) return false;
    return RunTransfer(pavo2::kConnecting, [this] {
        // Outside rewrite mode a second question follows; answering No throws, which ends the
        // transfer before anything is written.
        if (!IsRewriteMode() &&
            ui::AfxMessageBox(sound_texts::kModifyQuestion, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            throw JException(sound_texts::kProgrammingAborted);
        std::uint16_t version = 0;
        CPavoCodec& codec = SelectCodec(version);
        m_link.sendCommand(pavo::kCmdBegin, 0, pavo::kReplyTimeoutMs);
        SetLamp(CStaticLED::kConnected);
        // Stores the page into the codec first, so the unused texts are already empty when the
        // data is written; the sounds follow the display data.
        StoreDisplayData(codec);
        SetStatusText(pavo2::kWriting);
        ShowFields();
        codec.WriteToDevice(m_link, &m_progress);
        SetStatusText(pavo2::kDownloadingSounds);
        DownloadSounds(&m_progress);
        SetStatusText("");
    });
}

bool CPavo2Dlg::ReadSounds(bool ask) {
    // With no live clip there is nothing to upload, so the port is never opened.
    if (GetLiveCount() == 0) {
        ui::AfxMessageBox(sound_texts::kNoSoundsToUpload);
        return false;
    }
    if (!Connect(GetLocalPort(), GetBaudRate())) return false;
    bool uploaded = false;
    const bool completed = RunOnOpenPort([&] {
        // The estimate is total bytes / 9000 bytes per second; for example, 450000 bytes gives 50
        // seconds. Declining leaves uploaded false, so the result is false even though the port
        // run completed.
        const auto seconds = static_cast<int>(GetTotalBytes() / pavo2::kUploadBytesPerSecond);
        if (ask && ui::AfxMessageBox(Format(sound_texts::kUploadQuestion, seconds), ui::MB_YESNO | ui::MB_ICONQUESTION) !=
                       ui::IDYES)
            return;
        SetStatusText(sound_texts::kUploadingSounds);
        UploadSounds(&m_progress);
        uploaded = true;
    });
    return completed && uploaded;
}

bool CPavo2Dlg::PlaySelected() {
    // The slot is taken before connecting. With kNoSlot, the port is still opened and the status
    // shown, but nothing plays.
    const std::uint8_t slot = GetSelectedSlot();
    if (!Connect(GetLocalPort(), GetBaudRate())) return false;
    return RunOnOpenPort([&] {
        SetStatusText(sound_texts::kPlayingSound);
        if (slot != kNoSlot) PlaySound(slot);
    });
}

bool CPavo2Dlg::PlayAll() {
    if (!Connect(GetLocalPort(), GetBaudRate())) return false;
    return RunOnOpenPort([this] {
        SetStatusText(sound_texts::kPlayingSounds);
        PlayAllSlots(&m_progress);
    });
}

// --- Sounds on the PC ------------------------------------------------------------------

bool CPavo2Dlg::ChooseSoundFile() {
    // Returns false when no slot is known. The floor message gives floor slot - 8 and the last
    // floor with a sound, kSoundFloorRows - 1; for example, slot 45 names floor 37.
    const int slot = SelectedSlotIndex();
    if (slot < 0) return false;
    // The index has no entry for these floors: one written would land in
    // the sound data below the index.
    if (slot >= kSlotCount) {
        ui::AfxMessageBox(Format(pavo2::kNoSoundForFloor, slot - kFixedCount, kSoundFloorRows - 1),
                          ui::MB_OK | ui::MB_ICONEXCLAMATION);
        return false;
    }
    // The slot is remembered and the page redrawn whether or not a file was chosen; true only when
    // a clip was added.
    const SoundClip* added = TrySelectSoundFile();
    RememberSlot();
    UpdateControls();
    return added != nullptr;
}

bool CPavo2Dlg::RemoveSelectedSound() {
    const bool removed = RemoveSelectedClip();
    UpdateControls();
    return removed;
}

void CPavo2Dlg::LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) {
    // Sound objects are tried first, and any type LoadSoundObject declines goes to the base page.
    if (!LoadSoundObject(typeName, length, data)) CPavoDlg::LoadConfigObject(typeName, length, data);
}

std::string CPavo2Dlg::SaveWithSounds(const std::string& name, std::optional<bool> withSounds) {
    // An empty name asks for one; an empty answer cancels and returns an empty string.
    const std::string saved = name.empty() ? AskSaveFileName() : name;
    if (saved.empty()) return {};
    // The page shows exactly what is saved (the texts as filtered).
    StoreDisplayData(GetFileCodec());
    LoadDisplayData(GetFileCodec());
    // The settings block comes first, then the sound records; withSounds is nullopt when called
    // from SaveSettings.
    const std::vector<std::uint8_t> block = GetPageData();
    std::vector<std::uint8_t> bytes = BuildSettingsFile(block.data(), static_cast<std::uint32_t>(block.size()));
    AppendSoundRecords(bytes, withSounds);
    // One write: the file is whole or the old one stays.
    if (!WriteSettingsBytes(saved, bytes)) return {};
    SetFileTitle(saved);
    return saved;
}

// --- Events ----------------------------------------------------------------------------

void CPavo2Dlg::OnNotify(const ui::Notification& n) {
    // Clicks, selection changes and double-clicks in either list are handled here and are not
    // passed to the base page.
    const bool listEvent =
        n.code == ui::Notify::Clicked || n.code == ui::Notify::ItemChanged || n.code == ui::Notify::DoubleClicked;
    if (n.id == IDC_FIXED_LIST && listEvent) {
        // A negative item, such as a click below the rows, leaves the fixed selection as it is. A
        // double-click on a row opens the file choice only after the refresh has recorded its
        // slot.
        if (n.item >= 0) SelectFixed(n.item);
        RememberSlot();
        UpdateControls();
        if (n.code == ui::Notify::DoubleClicked && n.item >= 0) ChooseSoundFile();
        return;
    }
    if (n.id == IDC_FLOOR_LIST && listEvent) {
        // Field edits are taken in before the floor selection is recorded.
        TakeFields();
        RememberSlot();
        UpdateControls();
        if (n.code == ui::Notify::DoubleClicked && n.item >= 0) ChooseSoundFile();
        return;
    }
    if (n.code == ui::Notify::Clicked) {
        switch (n.id) {
            case IDC_FIXED_CHANGE: ChangeFixedText(); return;
            case IDC_READ_SOUNDS: ReadSounds(); return;
            case IDC_PLAY_SELECTED: PlaySelected(); return;
            case IDC_PLAY_ALL: PlayAll(); return;
            case IDC_EXPORT: ExportSelectedSound(""); return;
            case IDC_REMOVE: RemoveSelectedSound(); return;
            case IDC_SHOW_PRODUCT: ShowProduct(); return;
            // The large-font box needs no action on a click; its state is read when the page data
            // is stored.
            case IDC_LARGE_FONT: return;
            default: break;
        }
    }
    // A changed input type or chime type relabels the inputs.
    if ((n.id == IDC_INPUT_TYPE || n.id == IDC_CHIME_TYPE) && n.code == ui::Notify::SelChange) return UpdateControls();
    if (n.id == IDC_FLOORS && n.code == ui::Notify::TextChanged) return UpdateControls();
    // On leaving the floor count box, the value is normalized before the refresh uses it.
    if (n.id == IDC_FLOORS && n.code == ui::Notify::KillFocus) {
        Floors().Normalize();
        return UpdateControls();
    }
    // Everything not handled above goes to the base page.
    CPavoDlg::OnNotify(n);
}
