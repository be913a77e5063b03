#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "displays/display_settings.h"
#include "displays/pavo_codec.h"
#include "framework/button_dv.h"
#include "framework/dialog_p_vk.h"
#include "ui/c_static_led.h"
#include "ui/list_view.h"
#include "ui/progress_bar.h"

// The page both floor display models share: the 64 floor names, the arrival
// chime, the signal inputs and flags, the text messages, and the display data
// in which they travel to the device (in the codes of its firmware) and into
// files (always codec C's codes). The model pages add their identification,
// their controls and the read and write sequences.
//
// The page's fields (DisplaySettings) are the truth; TakeFields reads what the
// controls hold into them, ShowFields puts them back, as the model pages'
// sequences require.
class CPavoDlg : public CDialogP_VK {
public:
    // Controls the model pages' dialogs share.
    static constexpr int IDC_STATUS_LED = 1070;
    static constexpr int IDC_READ = 1072;
    static constexpr int IDC_SAVE_FILE = 1073;
    static constexpr int IDC_OPEN_FILE = 1074;
    static constexpr int IDC_WRITE = 1075;
    static constexpr int IDC_FLOOR_LIST = 1077;
    static constexpr int IDC_FLOOR_INDEX = 1078;
    static constexpr int IDC_FLOOR_NAME = 1079;
    static constexpr int IDC_CHANGE = 1080;
    static constexpr int IDC_CHIME_SPIN = 1082;
    static constexpr int IDC_CHIME_TEXT = 1083;
    static constexpr int IDC_BINARY = 1084;
    static constexpr int IDC_GRAY = 1085;
    static constexpr int IDC_ONE_PER_FLOOR = 1086;
    static constexpr int IDC_ARROWS = 1087;
    static constexpr int IDC_CHIME = 1089;
    static constexpr int IDC_ARROWS_LABEL = 1093;
    static constexpr int IDC_CHIME_LABEL = 1094;
    static constexpr int IDC_CLEAR = 1115;
    static constexpr int IDC_PROGRESS = 1134;
    static constexpr int IDC_AUTO_CHIME = 1184;
    static constexpr int IDC_INVERTED = 1185;
    static constexpr int IDC_BLINK = 1186;
    static constexpr int IDC_TETRIS = 1187;
    static constexpr int IDC_KBUS = 1189;
    static constexpr int IDC_STATUS_TEXT = 1216;
    static constexpr int IDB_LIST_PICTURES = 182;

    static constexpr int kTimerShowFloor = 1;

    explicit CPavoDlg(ui::DialogTemplate tpl);
    ~CPavoDlg() override;

    // Virtual operations the page adds, in their historical order.
    // The selected floor, the arrival chime text and the input labels.
    virtual void UpdateControls();
    // Port closed, progress 0, lamp idle, "Done" (also after a failure), the
    // fields shown.
    void EndOperation(bool completed) override;
    virtual void SetDefaults();
    virtual int GetTopFloor();
    virtual void SetTopFloor(int /*topFloor*/) {}
    virtual int GetInputType();
    virtual void SelectFloor(int row);
    virtual void LoadPageData(const pavo::DisplayData& /*data*/) {}
    virtual void StorePageData(pavo::DisplayData& /*data*/) {}
    virtual void StoreDisplayData(CPavoCodec& codec);
    virtual void LoadDisplayData(CPavoCodec& codec);
    virtual void SetInputType(int type);
    virtual void OpenFile();
    virtual bool ReadDevice() = 0;
    virtual void SaveFile();
    virtual bool WriteDevice() = 0;
    virtual bool Identify() = 0;
    virtual bool Connect(unsigned port, std::uint32_t baud);

    // The codec of the attached display's firmware (command 0x25); throws
    // "This PC-Software is too old!" for a firmware no codec knows.
    CPavoCodec& SelectCodec(std::uint16_t& version);
    // The variant's feature bits (command 0x26); any failure is "Device disconnected".
    std::uint8_t GetFeatureBits();
    CPavoCodec& GetCodec(CPavoCodec::Variant variant) { return m_codecs[static_cast<int>(variant)]; }
    CPavoCodec& GetFileCodec() { return GetCodec(CPavoCodec::Variant::C); }

    // The fields from the controls, and back.
    virtual void TakeFields();
    virtual void ShowFields();
    const DisplaySettings& GetSettings() const { return m_settings; }
    DisplaySettings& GetSettings() { return m_settings; }
    int GetSelectedFloor() const { return m_nSelectedFloor; }

    // --- What front ends call -------------------------------------------------
    bool ReadProduct() override { return ReadDevice(); }
    bool WriteProduct() override { return WriteDevice(); }
    ui::ProgressBar* GetProgressBar() override { return &m_progress; }
    // "&Open file" for a path (empty: the open dialog): a settings file, or a
    // display data file when it is at most 1353 bytes long.
    std::string OpenSettings(const std::string& name) override;
    // The display data of a settings file's block, or of a display data file.
    std::vector<framework::DescribedSetting> DescribePageData(std::span<const std::uint8_t> block) override;
    std::optional<std::vector<framework::DescribedSetting>> DescribeDataFile(std::span<const std::uint8_t> file) override;
    // "&Save to File": the controls and the 1349-byte page-data block.
    std::string SaveSettings(const std::string& name) override;
    std::vector<std::uint8_t> GetPageData() override;
    void LoadExtraData(const std::uint8_t* data, std::uint32_t length) override;
    // "Cl&ear".
    void Clear();
    // "&Change": the name edit's text becomes the selected floor's name.
    void ChangeFloorName();
    // The arrival chime spin (a step of 0 or less raises the setting).
    void StepArrivalChime(int delta);

    // "Pavo1 Files (*.pv1)|*.pv1|All Files (*.*)|*.*||"
    std::string GetOpenFilter() const;

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    bool OnKeyDown(ui::Control* focused, ui::Key key, unsigned mods) override;
    void OnTimer(int timerId) override;
    void OnShowWindow(bool show) override;

    // Connect (the identification's failures are shown by Identify), then
    // `transfer` on the open port with the one failure handler and the end
    // of the operation. True when the transfer completed.
    template <class F>
    bool RunTransfer(const std::string& connecting, F&& transfer);

    // The model page's text message edits and input labels; 0: none.
    virtual int GetTextEditId(int /*k*/) const { return 0; }
    virtual int GetInputLabelId(int /*k*/) const { return 0; }
    // The inverted inputs box (a model without one keeps the flag it read); 0: none.
    virtual int GetInvertedInputsId() const { return IDC_INVERTED; }

    // The input labels and the too-many-inputs warning.
    void ShowInputAllocation();
    void ShowSelectedFloor();
    void ShowArrivalChime();
    void RefillFloorList();
    ui::ListView& FloorList() const { return Item<ui::ListView>(IDC_FLOOR_LIST); }

    DisplaySettings m_settings;
    int m_nSelectedFloor = 0;
    CButtonDv m_blink;
    CButtonDv m_tetris;
    ui::ProgressBar m_progress;
    CStaticLED m_statusLed;
    std::array<CPavoCodec, CPavoCodec::kVariantCount> m_codecs;
};

template <class F>
bool CPavoDlg::RunTransfer(const std::string& connecting, F&& transfer) {
    if (!Connect(GetLocalPort(), GetBaudRate())) return false;
    return RunOnOpenPort([&] {
        SetLamp(CStaticLED::kWorking);
        SetStatusText(connecting);
        ShowFields();
        transfer();
    });
}
