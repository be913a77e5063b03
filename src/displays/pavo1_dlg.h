#pragma once
#include <cstdint>
#include <string>

#include "displays/pavo1_protocol.h"
#include "displays/pavo_dlg.h"
#include "framework/button_dv.h"
#include "framework/edit_dv_num.h"
#include "framework/setting_controls.h"

// The page of the Pavo1 floor display: the shared floor display page with
// the input format radio group, ten text messages with their input labels
// and a rotation spin, inverted inputs, and the K-Bus advanced mode with its
// two bus address bytes (display memory 96 and 97), at 9600 baud.
class CPavo1Dlg : public CPavoDlg {
public:
    static constexpr int IDD = 105;
    static constexpr int IDB_HEADER = 174;
    static constexpr std::uint32_t IDB_PICTURE = 181;
    static constexpr const char* kPictureCaption = "Floor Display Pavo1";

    static constexpr int IDC_BUS_HIGH = 1023;
    static constexpr int IDC_BUS_LOW = 1024;
    static constexpr int IDC_TEXT_SPIN = 1114;
    static constexpr int IDC_SW_VERSION = 1136;
    static constexpr int IDC_SHOW_PRODUCT = 1202;
    static constexpr int IDC_BUS_HIGH_LABEL = 1316;
    static constexpr int IDC_BUS_LOW_LABEL = 1317;
    static constexpr int IDC_INPUT_LABEL[pavo::kInputCount] = {1088, 1090, 1091, 1092, 1095, 1096, 1097, 1098};
    static constexpr int IDC_TEXT[pavo::kMaxTextCount] = {1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1108, 1109};

    CPavo1Dlg();
    ~CPavo1Dlg() override;

    static ui::DialogTemplate Template();

    std::string GetProductName() const override { return "Pavo1"; }
    std::string GetFileExtension() const override { return "pv1"; }
    std::uint32_t GetBaudRate() const override { return pavo1::kBaud; }

    void UpdateControls() override;
    int GetInputType() override;
    void SetInputType(int type) override;
    void StoreDisplayData(CPavoCodec& codec) override;
    void LoadDisplayData(CPavoCodec& codec) override;
    bool Identify() override;
    bool ReadDevice() override;
    bool WriteDevice() override;

    // The text message spin: a negative step moves every text one place up.
    void RotateTexts(int delta);
    void ShowProduct();

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    int GetTextEditId(int k) const override { return k >= 0 && k < static_cast<int>(pavo::kMaxTextCount) ? IDC_TEXT[k] : 0; }
    int GetInputLabelId(int k) const override {
        return k >= 0 && k < static_cast<int>(pavo::kInputCount) ? IDC_INPUT_LABEL[k] : 0;
    }

private:
    void EnableBusAddresses();
    CButtonDv& KBus() { return m_settingControls.Get<CButtonDv>(IDC_KBUS); }
    CEditDv_Num& BusAddress(int id) { return m_settingControls.Get<CEditDv_Num>(id); }

    // The bound controls, from the settings table (Pavo1Settings).
    SettingControls m_settingControls;
};
