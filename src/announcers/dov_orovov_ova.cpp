/*
 * Implements the page base shared by the announcer models: a dialog that is also a SoundStore on
 * the same link. It shows fixed-message and floor sound slots in two lists and runs device, file
 * and selection commands from buttons and keys. A model plugs in through BuildConfig, ParseConfig,
 * LoadDefaults, GetInputCount, SetInputCount and AddListColumns, and MakeConfigBlock merges the
 * model's bytes with the shared ones. Slots number the fixed messages first and the floors after
 * them.
 */
#include "announcers/dov_orovov_ova.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "announcers/cantor_identity.h"
#include "sound/sound_page_controls.h"
#include "sound/sound_record.h"
#include "ui/requests.h"
#include "ui/text.h"
#include "ui/wait_cursor.h"

namespace {

std::string FormatSeconds(const char* format, std::uint32_t seconds) {
    char text[160];
    // The seconds go in as an int to match a %d in the format, and text past 159 characters is
    // cut.
    std::snprintf(text, sizeof text, format, static_cast<int>(seconds));
    return text;
}

}  // namespace

// The status display joins the lamp, the progress bar and the status text control.
DovOrovovOva::DovOrovovOva(ui::DialogTemplate tpl) : CDialogP_VK(std::move(tpl)), SoundStore(m_link) {
    BindControl(IDC_PROGRESS, m_progress);
    BindControl(IDC_USAGE_BAR, m_usageBar);
    BindControl(IDC_STATUS_LED, m_statusLed);
    SetStatusDisplay({&m_statusLed, &m_progress, IDC_STATUS_TEXT});
}

DovOrovovOva::~DovOrovovOva() { DestroyWindow(); }

bool DovOrovovOva::OnInitDialog() {
    CDialogP_VK::OnInitDialog();
    // The model gave its registered controls their start values before;
    // LoadDefaults returns to them.
    BackupAllControls();
    // No row starts selected, so GetSelectedSlot gives kNoSlot until the user picks one.
    m_nSelectedFloor = m_nSelectedFixed = kNone;
    const ui::ImageStrip states = SoundPageControls::ClipStates();
    ui::ListView& floors = FloorList();
    // Column 0 of each list holds only the clip state image; a model's own columns follow the four
    // shared ones.
    floors.SetImageList(states);
    floors.InsertColumn(0, "", 35);
    floors.InsertColumn(1, "Nr.", 36);
    floors.InsertColumn(2, "Filename", 155);
    floors.InsertColumn(3, "time", 40);
    ui::ListView& fixed = FixedList();
    fixed.SetImageList(states);
    fixed.InsertColumn(0, "", 35);
    fixed.InsertColumn(1, "Nr.", 36);
    fixed.InsertColumn(2, "Filename", 175);
    fixed.InsertColumn(3, "time", 40);
    AddListColumns();
    // Every slot gets a row, numbered from 1 in column 1, before any clip is shown.
    for (int r = 0; r < kFloorRows; ++r) {
        floors.InsertItem(r, "");
        floors.SetItemText(r, 1, std::to_string(r + 1));
    }
    for (int r = 0; r < kFixedRows; ++r) {
        fixed.InsertItem(r, "");
        fixed.SetItemText(r, 1, std::to_string(r + 1));
    }
    m_usageBar.SetRange(1, 100);
    m_usageBar.SetPos(0);
    m_statusLed.SetState(CStaticLED::kIdle);
    // This runs after the backup, so for the parallel page it restores exactly the model's start
    // values; UpdateControls then fills the rows.
    LoadDefaults();
    UpdateControls();
    return true;
}

std::uint8_t DovOrovovOva::GetSelectedSlot() const {
    if (m_nSelectedFixed != kNone) return m_nSelectedFixed;
    // Nothing selected is no slot (not floor 255's wrapped-around slot 7).
    if (m_nSelectedFloor == kNone) return kNoSlot;
    // Floor slots follow the fixed ones: floor row 0 is slot 8, and row 3 is slot 11.
    return static_cast<std::uint8_t>(m_nSelectedFloor + 8);
}

// --- Refresh -------------------------------------------------------------------------

void DovOrovovOva::ShowClip(int slot, const SoundClip* clip) {
    // Example: slot 2 is fixed row 2, and slot kFixedRows + 5 is floor row 5; the clip's name goes
    // to column 2 and its time to column 3.
    ui::ListView& list = slot < kFixedRows ? FixedList() : FloorList();
    SoundPageControls::ShowClip(list, slot < kFixedRows ? slot : slot - kFixedRows, clip, 2, 3);
}

void DovOrovovOva::RefreshLists() {
    // Deleted clips are dropped first, so their rows redraw empty; every slot is then redrawn,
    // including empty ones.
    RemoveDeletedClips();
    for (int slot = 0; slot < kSlotCount; ++slot) ShowClip(slot, FindClip(static_cast<std::uint8_t>(slot)));
}

void DovOrovovOva::UpdateControls() {
    RefreshLists();
    const int usage = GetUsage();
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", usage);
    SetDlgItemText(IDC_USAGE, text);
    m_usageBar.SetPos(usage);
    // While an operation runs the port keeps the whole page disabled.
    if (IsPortOpen()) return;
    // Everything is enabled first, then SoundPageControls sets the state of the six buttons named
    // here.
    for (ui::Control* control : GetControls()) control->EnableWindow(true);
    SoundPageControls::EnableButtons(*this, *this,
                                     {.write = IDC_WRITE, .readSounds = IDC_READ_SOUNDS, .playAll = IDC_PLAY_ALL,
                                      .playSelected = IDC_PLAY_SELECTED, .remove = IDC_REMOVE, .exportFile = IDC_EXPORT});
}

// --- Device traffic --------------------------------------------------------------------

std::vector<std::uint8_t> DovOrovovOva::ReadConfig(std::uint32_t address, std::uint8_t length) {
    // The request is the address in big-endian order followed by the byte count; for example,
    // address 0 and length 14 send 00 00 00 00 0E.
    const std::uint8_t request[] = {static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
                                    static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address), length};
    m_link.sendMessage(cantor::kCmdReadConfig, request, sizeof request);
    // The reply is 3 bytes longer than the data, and the data start at its byte 2; the answer's
    // command is 0x8A & 0x7F = 0x0A.
    std::vector<std::uint8_t> reply(length + 3u);
    m_link.readFixedReply(cantor::kReadConfigTimeoutMs, cantor::kCmdReadConfig & 0x7F, length + 3u, reply.data());
    return {reply.begin() + 2, reply.begin() + 2 + length};
}

void DovOrovovOva::WriteConfig(std::uint32_t address, std::uint32_t length, const std::uint8_t* data) {
    while (length > 0) {
        // Each piece is acknowledged before the next is sent; for example, 200 bytes go as six
        // 32-byte pieces and one 8-byte piece at address 192.
        const std::uint32_t piece = length > cantor::kConfigPiece ? cantor::kConfigPiece : length;
        std::uint8_t frame[2 + cantor::kConfigPiece];
        // Only the address's low byte is sent, so the written range must end within the first 256
        // bytes; the 200-byte block does.
        frame[0] = static_cast<std::uint8_t>(address);
        frame[1] = static_cast<std::uint8_t>(piece);
        std::copy_n(data, piece, frame + 2);
        m_link.sendMessage(cantor::kCmdWriteConfig, frame, static_cast<std::uint8_t>(piece + 2));
        m_link.readShortReply(cantor::kWriteConfigTimeoutMs, cantor::kCmdWriteConfig & 0x7F);
        address += piece;
        data += piece;
        length -= piece;
    }
}

std::array<std::uint8_t, 4> DovOrovovOva::ReadMemoryChips() {
    // The request is a single zero byte; the 7-byte reply holds the maker and device codes of two
    // chips in bytes 2 to 5.
    const std::uint8_t request[] = {0};
    m_link.sendMessage(cantor::kCmdMemoryChips, request, 1);
    std::uint8_t reply[7];
    m_link.readFixedReply(cantor::kMemoryChipsTimeoutMs, cantor::kCmdMemoryChips & 0x7F, 7, reply);
    return {reply[2], reply[3], reply[4], reply[5]};
}

bool DovOrovovOva::TakeMemorySize(std::uint32_t size) {
    // Sizes below 320 bytes are refused and the current size stays; for example, a report of 100
    // shows the message with 100, 320 and the kept size.
    if (size >= cantor::kSmallestMemory) {
        SetMemorySize(size);
        return true;
    }
    char text[256];
    std::snprintf(text, sizeof text, cantor::kBadMemorySize, size, cantor::kSmallestMemory, GetMemorySize());
    ui::AfxMessageBox(text, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return false;
}

ConfigBlock DovOrovovOva::MakeConfigBlock() {
    ConfigBlock block;
    // The model's bytes go in first; the shared bytes 3 to 13 are written after them, and the
    // sound count is narrowed to 8 bits.
    BuildConfig(block);
    block.SetSharedBytes(static_cast<std::uint8_t>(GetLiveCount()), GetIndexBase(), GetInputCount(), GetMemorySize());
    return block;
}

// --- Operations ------------------------------------------------------------------------

bool DovOrovovOva::Connect(unsigned port, std::uint32_t baud) { return OpenPort(port, baud); }

void DovOrovovOva::EndOperation(bool completed) {
    CDialogP_VK::EndOperation(completed);
    SetLamp(CStaticLED::kIdle);
    SetStatusText("Done");
    UpdateControls();
}

bool DovOrovovOva::RunIdentification(const std::function<void()>& steps) {
    // CatchFailure gives the message of a step that threw; the later steps never run, so the
    // labels they would set keep their old text.
    if (const auto failure = CatchFailure(steps)) {
        ui::AfxMessageBox(*failure, ui::MB_OK | ui::MB_ICONEXCLAMATION);
        EndOperation(false);
        return false;
    }
    return true;
}

void DovOrovovOva::ReadMemoryInformation() {
    const auto chips = ReadMemoryChips();
    // Unknown chips count as 0 kB; for example, two chips of 1024 kB each show "Memory size:  2048
    // kByte".
    SetDlgItemText(IDC_MEM, CantorIdentity::MemoryLabel(CantorIdentity::MemoryChipKb(chips[0], chips[1]) +
                                                        CantorIdentity::MemoryChipKb(chips[2], chips[3])));
    // Only the first 14 bytes are read, which is enough to reach the memory size at bytes 10 to
    // 13; the rest of this local block stays zero.
    const auto head = ReadConfig(0, cantor::kConnectReadSize);
    ConfigBlock block;
    std::copy(head.begin(), head.end(), block.bytes.begin());
    // A refused size only shows a message, and Connect goes on with the kept size.
    TakeMemorySize(block.GetMemorySize());
}

bool DovOrovovOva::ReadConfiguration() {
    return RunDeviceOperation([this] {
        SetStatusText(cantor::kUploading);
        const auto bytes = ReadConfig(0, cantor::kConfigSize);
        ConfigBlock block;
        std::copy(bytes.begin(), bytes.end(), block.bytes.begin());
        if (block.IsPresent()) {
            // The type must be parsed before SetInputCount, because FloorsFor reads the input type
            // from the combo; for example, 4 inputs show 15 floors for binary but 4 for decimal.
            ParseConfig(block);
            SetInputCount(block.GetInputCount());
            TakeMemorySize(block.GetMemorySize());
            ReadSoundIndex(&m_progress);
        } else {
            ui::AfxMessageBox(cantor::kNoConfiguration);
            LoadDefaults();
            // Even without a configuration, the memory size is taken from the block's bytes 10 to
            // 13, and every clip is retired.
            TakeMemorySize(block.GetMemorySize());
            RetireAll();
        }
        // The page now shows the device's settings, so the old file name no longer applies.
        SetDlgItemText(IDC_FILE_NAME, "");
        UpdateControls();
    });
}

bool DovOrovovOva::WriteAll() {
    // This is integer division at 2000 bytes per second; for example, 150000 bytes give 75
    // seconds, and anything under 2000 bytes gives 0.
    const std::uint32_t seconds = GetBytesToDownload() / cantor::kBytesPerSecond;
    if (ui::AfxMessageBox(FormatSeconds(cantor::kWriteQuestion, seconds), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return false;
    // For the parallel page this Connect also runs the identification, so a wrong device stops the
    // write here.
    if (!Connect(GetLocalPort(), GetBaudRate())) {
        ui::AfxMessageBox(cantor::kFailedToCommunicate);
        return false;
    }
    const bool completed = RunOnOpenPort([&] {
        // In rewrite mode the modify question is skipped; answering no aborts through a JException
        // carrying the aborted text.
        if (!IsRewriteMode() &&
            ui::AfxMessageBox(cantor::kModifyQuestion, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            throw JException(cantor::kProgrammingAborted);
        // Anything else that goes wrong while the device is written says so.
        try {
            ui::WaitCursor wait;
            const ConfigBlock block = MakeConfigBlock();
            WriteConfig(0, cantor::kConfigSize, block.bytes.data());
            DownloadSounds(&m_progress);
            AfterWrite();
            UpdateControls();
        } catch (const JException&) {
            // JException and CSerialException pass on with their own messages; any other
            // std::exception is replaced by the programming error text.
            throw;
        } catch (const CSerialException&) {
            throw;
        } catch (const std::exception&) {
            throw JException(cantor::kProgrammingError);
        }
    });
    return completed;
}

bool DovOrovovOva::ReadSounds(bool ask) {
    if (GetLiveCount() == 0) {
        ui::AfxMessageBox(cantor::kNoSoundsToUpload);
        return false;
    }
    bool uploaded = false;
    const bool completed = RunDeviceOperation([&] {
        // The real number of seconds: a large memory takes longer than 65535.
        const std::uint32_t seconds = GetTotalBytes() / cantor::kBytesPerSecond;
        // Declining returns from the step without an error, so the operation completes but
        // ReadSounds returns false.
        if (ask && ui::AfxMessageBox(FormatSeconds(cantor::kUploadQuestion, seconds),
                                     ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return;
        SetStatusText(cantor::kUploadingSounds);
        UploadSounds(&m_progress);
        uploaded = true;
    });
    return completed && uploaded;
}

bool DovOrovovOva::PlaySelected() {
    return RunDeviceOperation([this] {
        SetStatusText(cantor::kPlayingSound);
        // With nothing selected the status text still changes, but no sound is played.
        if (const std::uint8_t slot = GetSelectedSlot(); slot != kNoSlot) PlaySound(slot);
    });
}

bool DovOrovovOva::PlayAll() {
    return RunDeviceOperation([this] {
        SetStatusText(cantor::kPlayingSounds);
        PlayAllSlots(&m_progress);
    });
}

bool DovOrovovOva::StopSounds() {
    return RunDeviceOperation([this] { StopPlaying(); });
}

void DovOrovovOva::ClearConfig() {
    // Only the page changes; nothing is sent to the device.
    LoadDefaults();
    RetireAll();
    UpdateControls();
}

// --- Files ---------------------------------------------------------------------------

std::string DovOrovovOva::OpenFile(const std::string& name) {
    const std::string loaded = LoadFromFile(name);
    // An empty result means nothing was loaded: the title and file name stay, but the page is
    // still redrawn.
    if (!loaded.empty()) {
        SetFileTitle(loaded);
        SetDlgItemText(IDC_FILE_NAME, std::filesystem::path(loaded).filename().string());
    }
    UpdateControls();
    return loaded;
}

void DovOrovovOva::LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) {
    // The sound store gets the object first; only an object it does not take goes to the dialog
    // base.
    if (!LoadSoundObject(typeName, length, data)) CDialogP_VK::LoadConfigObject(typeName, length, data);
}

std::string DovOrovovOva::SaveAll(const std::string& name, std::optional<bool> withSounds) {
    // An empty name asks the user for one; cancelling returns an empty string and writes nothing.
    const std::string saved = name.empty() ? AskSaveFileName() : name;
    if (saved.empty()) return {};
    // The file holds the settings, then the store's record, then the sound records, with
    // withSounds passed on unchanged.
    std::vector<std::uint8_t> bytes = BuildSettingsFile(nullptr, 0);
    // The store's own object (the bus model's data block; nothing here).
    const std::vector<std::uint8_t> object = BuildRecord();
    bytes.insert(bytes.end(), object.begin(), object.end());
    AppendSoundRecords(bytes, withSounds);
    // One write: the file is whole or the old one stays.
    if (!WriteSettingsBytes(saved, bytes)) return {};
    SetFileTitle(saved);
    SetDlgItemText(IDC_FILE_NAME, std::filesystem::path(saved).filename().string());
    return saved;
}

std::string DovOrovovOva::ExportSelectedSound(const std::string& name) { return ExportSelectedClip(name); }

bool DovOrovovOva::RemoveSelectedSound() {
    const bool removed = RemoveSelectedClip();
    UpdateControls();
    return removed;
}

bool DovOrovovOva::ChooseSoundFile() {
    const SoundClip* added = TrySelectSoundFile();
    UpdateControls();
    return added != nullptr;
}

// --- Selection -----------------------------------------------------------------------

void DovOrovovOva::SelectFloor(int row) {
    // Out-of-range rows are ignored; selecting a floor clears the fixed selection, so at most one
    // list has a selected row.
    if (row < 0 || row >= kFloorRows) return;
    m_nSelectedFloor = static_cast<std::uint8_t>(row);
    m_nSelectedFixed = kNone;
    FixedList().ClearSelection();
    if (!FloorList().IsItemSelected(row)) FloorList().SetItemSelected(row, true);
    OnFloorSelected();
    UpdateControls();
}

void DovOrovovOva::SelectFixed(int row) {
    if (row < 0 || row >= kFixedRows) return;
    m_nSelectedFixed = static_cast<std::uint8_t>(row);
    m_nSelectedFloor = kNone;
    FloorList().ClearSelection();
    if (!FixedList().IsItemSelected(row)) FixedList().SetItemSelected(row, true);
    OnFixedSelected();
    UpdateControls();
}

void DovOrovovOva::SelectSlot(std::uint8_t slot) {
    // Slots below kFixedRows are fixed rows, and the rest are floor rows counted from kFixedRows.
    if (slot < kFixedRows)
        SelectFixed(slot);
    else
        SelectFloor(slot - kFixedRows);
}

void DovOrovovOva::DeleteSelected() { RemoveSelectedSound(); }

// --- Events ----------------------------------------------------------------------------

void DovOrovovOva::OnNotify(const ui::Notification& n) {
    const bool floors = n.id == IDC_FLOOR_LIST;
    // Only notices for a real row (item 0 or more) of either list select that row; a double-click
    // then also opens the sound file chooser for it.
    if ((floors || n.id == IDC_FIXED_LIST) && n.item >= 0) {
        if (n.code == ui::Notify::Clicked || n.code == ui::Notify::ItemChanged || n.code == ui::Notify::DoubleClicked) {
            floors ? SelectFloor(n.item) : SelectFixed(n.item);
            if (n.code == ui::Notify::DoubleClicked) ChooseSoundFile();
            return;
        }
    }
    if (n.code == ui::Notify::Clicked) {
        switch (n.id) {
            case IDC_READ_CONFIG: ReadConfiguration(); return;
            case IDC_WRITE: WriteAll(); return;
            case IDC_READ_SOUNDS: ReadSounds(); return;
            case IDC_CLEAR_CONFIG: ClearConfig(); return;
            case IDC_OPEN_FILE: OpenFile(""); return;
            case IDC_SAVE_FILE: SaveAll("", std::nullopt); return;
            case IDC_PLAY_SELECTED: PlaySelected(); return;
            case IDC_PLAY_ALL: PlayAll(); return;
            case IDC_STOP: StopSounds(); return;
            case IDC_EXPORT: ExportSelectedSound(""); return;
            case IDC_REMOVE: RemoveSelectedSound(); return;
            default: break;
        }
    }
    CDialogP_VK::OnNotify(n);
}

bool DovOrovovOva::OnKeyDown(ui::Control* focused, ui::Key key, unsigned mods) {
    // A key with no focused control gives id 0, which matches neither list.
    const int id = focused ? focused->GetDlgCtrlID() : 0;
    // Backspace or Delete on either list removes the selected sound and consumes the key; other
    // keys go to the dialog base.
    if ((key == ui::Key::Backspace || key == ui::Key::Delete) && (id == IDC_FLOOR_LIST || id == IDC_FIXED_LIST)) {
        DeleteSelected();
        return true;
    }
    return CDialogP_VK::OnKeyDown(focused, key, mods);
}
