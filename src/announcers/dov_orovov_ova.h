#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "announcers/cantor_protocol.h"
#include "announcers/config_block.h"
#include "framework/dialog_p_vk.h"
#include "sound/sound_page.h"
#include "sound/sound_page_controls.h"
#include "sound/sound_store.h"
#include "ui/c_static_led.h"
#include "ui/list_view.h"
#include "ui/progress_bar.h"

// The page both floor announcers share: the 32 floor messages and the 8 fixed
// messages as two lists, the configuration block and the sound memory
// behind them. The page is its own sound store. The models add their bytes of
// the block, their identification and their trigger settings.
//
// Every device operation runs Connect, the work, then EndOperation (port
// closed, progress 0, lamp idle, "Done", the controls refreshed).
class DovOrovovOva : public CDialogP_VK, public SoundStore, public SoundPage {
public:
    // Controls both models' dialogs have.
    static constexpr int IDC_PROGRESS = 1066;
    static constexpr int IDC_STATUS_LED = 1070;
    static constexpr int IDC_HW = 1135;
    static constexpr int IDC_SW = 1136;
    static constexpr int IDC_STOP = 1158;
    static constexpr int IDC_READ_CONFIG = 1167;
    static constexpr int IDC_FIXED_LIST = 1169;
    static constexpr int IDC_PLAY_SELECTED = 1178;
    static constexpr int IDC_EXPORT = 1179;
    static constexpr int IDC_REMOVE = 1181;
    static constexpr int IDC_FLOOR_LIST = 1200;
    static constexpr int IDC_CLEAR_CONFIG = 1202;
    static constexpr int IDC_USAGE_BAR = 1203;
    static constexpr int IDC_USAGE = 1204;
    static constexpr int IDC_WRITE = 1205;
    static constexpr int IDC_OPEN_FILE = 1210;
    static constexpr int IDC_MEM = 1215;
    static constexpr int IDC_FILE_NAME = 1216;
    static constexpr int IDC_READ_SOUNDS = 1217;
    static constexpr int IDC_PLAY_ALL = 1218;
    static constexpr int IDC_STATUS_TEXT = 1219;
    static constexpr int IDC_SW_DATE = 1220;
    static constexpr int IDC_SW_TYPE = 1247;
    static constexpr int IDC_SHOW_PRODUCT = 1308;
    static constexpr int IDC_SAVE_FILE = 1326;
    static constexpr int IDB_CLIP_STATES = SoundPageControls::IDB_CLIP_STATES;

    static constexpr int kFloorRows = 32;
    static constexpr int kFixedRows = 8;
    static constexpr std::uint8_t kNone = 255;

    static constexpr const char* kWriteRewriteText = sound_texts::kWriteRewriteText;
    static constexpr const char* kWriteChangesText = sound_texts::kWriteChangesText;

    explicit DovOrovovOva(ui::DialogTemplate tpl);
    ~DovOrovovOva() override;

    // --- Virtual operations the page adds, in their historical order ----------
    // Lists, labels and the buttons' states; models call it first.
    virtual void UpdateControls();
    // The model's columns of the lists.
    virtual void AddListColumns() {}
    virtual void OnFloorSelected() {}
    virtual void OnFixedSelected() {}
    virtual void AfterWrite() {}
    // Byte 0 and the model's bytes of the block.
    virtual void BuildConfig(ConfigBlock& block) = 0;
    // The model's bytes of a block read from the device.
    virtual void ParseConfig(const ConfigBlock& block) = 0;
    virtual void LoadDefaults() = 0;
    // Opens the port and identifies the device; false (the reason shown, the
    // operation ended) when that fails.
    virtual bool Connect(unsigned port, std::uint32_t baud);
    virtual std::uint8_t GetInputCount() { return 0; }
    virtual void SetInputCount(std::uint8_t /*n*/) {}

    // --- The page's operations (buttons, the command line) --------------------
    bool ReadConfiguration();
    bool WriteAll();
    bool ReadSounds(bool ask = true) override;
    bool PlaySelected() override;
    bool PlayAll() override;
    bool StopSounds() override;
    void ClearConfig();
    std::string OpenFile(const std::string& name);
    std::string SaveAll(const std::string& name, std::optional<bool> withSounds);
    std::string ExportSelectedSound(const std::string& name) override;
    bool RemoveSelectedSound() override;
    bool ChooseSoundFile() override;
    void SelectFloor(int row);
    void SelectFixed(int row);
    // Backspace or Delete in a list.
    void DeleteSelected();

    // SoundPage.
    SoundStore& GetSoundStore() override { return *this; }
    void SelectSlot(std::uint8_t slot) override;
    std::string SaveWithSounds(const std::string& name, std::optional<bool> withSounds) override {
        return SaveAll(name, withSounds);
    }

    // CDialogP_VK and CDialogProduct.
    std::string GetProductName() const override { return cantor::kProductName; }
    std::uint32_t GetBaudRate() const override { return cantor::kBaud; }
    ui::ProgressBar* GetProgressBar() override { return &m_progress; }
    bool ReadProduct() override { return ReadConfiguration(); }
    bool WriteProduct() override { return WriteAll(); }
    std::string SaveSettings(const std::string& name) override { return SaveAll(name, std::nullopt); }
    std::string OpenSettings(const std::string& name) override { return OpenFile(name); }
    void LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) override;

    // SoundStore.
    std::uint32_t GetDataLimit() const override { return GetMemorySize() - SoundStore::kIndexSize; }
    std::uint8_t GetSelectedSlot() const override;

    std::uint8_t GetSelectedFloor() const { return m_nSelectedFloor; }
    std::uint8_t GetSelectedFixed() const { return m_nSelectedFixed; }

    // --- Device traffic ---------------------------------------------------------
    // 0x8A [address BE, length] -> 0x0A [length bytes].
    std::vector<std::uint8_t> ReadConfig(std::uint32_t address, std::uint8_t length);
    // 0x8B [address, n, n bytes] per piece of at most 32 bytes -> short 0x0B.
    void WriteConfig(std::uint32_t address, std::uint32_t length, const std::uint8_t* data);
    // 0x8D [0] -> 0x0D [maker, device of chip 1, maker, device of chip 2].
    std::array<std::uint8_t, 4> ReadMemoryChips();
    // M as a device reports it. A memory smaller than the index and top
    // bands would put the data limit below 0: refused with a message, the
    // previous M kept. True when taken.
    bool TakeMemorySize(std::uint32_t size);

    // The block a write sends: the model's bytes, then the shared ones.
    ConfigBlock MakeConfigBlock();

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    bool OnKeyDown(ui::Control* focused, ui::Key key, unsigned mods) override;

    // The end of every device operation: port closed, progress 0, lamp
    // idle, "Done", the controls refreshed.
    void EndOperation(bool completed) override;
    // Connect, then `work` on the open port (RunOnOpenPort). False when
    // Connect failed or the work threw.
    template <class F>
    bool RunDeviceOperation(F&& work) {
        if (!Connect(GetLocalPort(), GetBaudRate())) return false;
        return RunOnOpenPort(std::forward<F>(work));
    }
    // Connect's identification steps after the port is open: a failure is
    // shown with an exclamation icon and the operation ends.
    bool RunIdentification(const std::function<void()>& steps);
    // The memory chips' Mem label and M from the block's first 14 bytes.
    void ReadMemoryInformation();

    void RefreshLists();
    void ShowClip(int slot, const SoundClip* clip);
    ui::ListView& FloorList() const { return Item<ui::ListView>(IDC_FLOOR_LIST); }
    ui::ListView& FixedList() const { return Item<ui::ListView>(IDC_FIXED_LIST); }

    ui::ProgressBar m_progress;
    ui::ProgressBar m_usageBar;
    CStaticLED m_statusLed;
    std::uint8_t m_nSelectedFloor = kNone;
    std::uint8_t m_nSelectedFixed = kNone;
};
