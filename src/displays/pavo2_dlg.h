#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "displays/pavo2_protocol.h"
#include "displays/pavo_dlg.h"
#include "framework/button_dv.h"
#include "framework/combo_box_dv.h"
#include "framework/edit_dv_num.h"
#include "framework/setting_controls.h"
#include "sound/sound_page.h"
#include "sound/sound_store.h"

// The page of the Pavo2 floor display, which also plays a sound for each
// floor and for each of 8 fixed messages: the shared floor display page with
// the floor code as an input type and a number of floors, the chime type
// and the large scrolling font (flags bits 6 and 7), the fixed messages as
// texts 1..8 of the display data, and the sound memory behind both lists.
// The page is its own sound store; at 115200 baud.
class CPavo2Dlg : public CPavoDlg, public SoundStore, public SoundPage {
public:
    static constexpr int IDD = 177;
    static constexpr int IDB_HEADER = 174;
    static constexpr std::uint32_t IDB_PICTURE = 194;
    static constexpr const char* kPictureCaption = "Floor Display Pavo2";

    static constexpr int IDC_FIXED_CHANGE = 1081;
    static constexpr int IDC_SW_VERSION = 1136;
    static constexpr int IDC_FIXED_LIST = 1169;
    static constexpr int IDC_EXPORT = 1179;
    static constexpr int IDC_INPUT_TYPE = 1180;
    static constexpr int IDC_REMOVE = 1181;
    static constexpr int IDC_CHIME_TYPE = 1182;
    static constexpr int IDC_LARGE_FONT = 1185;
    static constexpr int IDC_SHOW_PRODUCT = 1202;
    static constexpr int IDC_PLAY_ALL = 1218;
    static constexpr int IDC_FLOORS = 1327;
    static constexpr int IDC_READ_SOUNDS = 1385;
    static constexpr int IDC_PLAY_SELECTED = 1386;
    static constexpr int IDC_FIXED_TEXT = 1390;
    static constexpr int IDC_INPUT_LABEL[pavo::kInputCount] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257};

    static constexpr int kFixedCount = 8;
    // Floor rows with a sound slot (slot = row + 8, up to slot 39).
    static constexpr int kSoundFloorRows = SoundStore::kSlotCount - kFixedCount;
    static constexpr int kChimeEn81 = 1;

    CPavo2Dlg();
    ~CPavo2Dlg() override;

    static ui::DialogTemplate Template();

    std::string GetProductName() const override { return pavo2::kProductName; }
    std::string GetFileExtension() const override { return "pv2"; }
    std::uint32_t GetBaudRate() const override { return pavo2::kBaud; }

    // --- CPavoDlg -----------------------------------------------------------
    void UpdateControls() override;
    void SetDefaults() override;
    int GetTopFloor() override;
    void SetTopFloor(int topFloor) override;
    int GetInputType() override;
    void SetInputType(int type) override;
    void StorePageData(pavo::DisplayData& data) override;
    void LoadPageData(const pavo::DisplayData& data) override;
    void StoreDisplayData(CPavoCodec& codec) override;
    void LoadDisplayData(CPavoCodec& codec) override;
    bool Identify() override;
    bool ReadDevice() override;
    bool WriteDevice() override;
    std::string SaveSettings(const std::string& name) override { return SaveWithSounds(name, std::nullopt); }
    void LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) override;

    // --- SoundStore -----------------------------------------------------------
    std::uint32_t GetDataLimit() const override { return pavo2::kDataLimit; }
    // The fixed list's row when the focus is in it or in its text box, the
    // floor list's row + 8 when the focus is in it or in the name box,
    // otherwise the slot of the last click in either list. kNoSlot for a
    // floor row beyond the sound index.
    std::uint8_t GetSelectedSlot() const override;

    // --- SoundPage (the buttons, the command line) ------------------------------
    SoundStore& GetSoundStore() override { return *this; }
    void SelectSlot(std::uint8_t slot) override;
    bool ReadSounds(bool ask = true) override;
    bool PlaySelected() override;
    bool PlayAll() override;
    bool StopSounds() override { return false; }
    bool ChooseSoundFile() override;
    bool RemoveSelectedSound() override;
    std::string ExportSelectedSound(const std::string& name) override { return ExportSelectedClip(name); }
    std::string SaveWithSounds(const std::string& name, std::optional<bool> withSounds) override;

    // --- The page's own controls -------------------------------------------------
    // The fixed list's row: selected, its text in the text box, the focus there.
    void SelectFixed(int row);
    // "&Change" 1081: the text box's text becomes the selected fixed message.
    void ChangeFixedText();
    void ShowProduct();
    const std::string& GetFixedText(int row) const { return GetSettings().texts.at(row); }

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    int GetInvertedInputsId() const override { return 0; }

private:
    ui::ListView& FixedList() const { return Item<ui::ListView>(IDC_FIXED_LIST); }
    // The slot the selection stands for, as the lists give it: a floor row
    // beyond the sound index gives 40 or more; -1: none.
    int SelectedSlotIndex() const;
    // Selects the remembered slot's row in its list, without moving the focus.
    void ShowRememberedSlot();
    void RefreshSoundLists();
    void ShowInputMap();
    // The fixed texts travel as texts 1..8; texts 9 and 10 stay empty.
    void ClearUnusedTexts();
    // A click in either list: the slot it selected is remembered.
    void RememberSlot();

    CComboBoxDv& InputType() { return m_settingControls.Get<CComboBoxDv>(IDC_INPUT_TYPE); }
    CEditDv_Num& Floors() { return m_settingControls.Get<CEditDv_Num>(IDC_FLOORS); }
    CComboBoxDv& ChimeType() { return m_settingControls.Get<CComboBoxDv>(IDC_CHIME_TYPE); }
    CButtonDv& LargeFont() { return m_settingControls.Get<CButtonDv>(IDC_LARGE_FONT); }

    SettingControls m_settingControls;
    int m_nRememberedSlot = -1;
    int m_nFixedRow = 0;
};
