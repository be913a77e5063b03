#pragma once
#include <cstdint>

#include "announcers/dov_orovov_ova.h"
#include "framework/button_dv.h"
#include "framework/combo_box_dv.h"
#include "framework/edit_dv_num.h"
#include "framework/setting_controls.h"

// The announcer driven by parallel inputs: the floor number arrives in a
// code (binary, decimal or Gray) on up to 8 input lines; the lines the code
// leaves free trigger fixed messages. Settings files *.cantorpl.
class CCantorpl : public DovOrovovOva {
public:
    static constexpr int IDD = 144;
    static constexpr std::uint32_t IDB_PICTURE = 175;
    static constexpr const char* kPictureCaption = "Floor Announciator Cantor";

    static constexpr int IDC_INPUT_TYPE = 1180;
    static constexpr int IDC_TRIGGER_CHANGE = 1199;
    static constexpr int IDC_TRIGGER_INPUT9 = 1201;
    static constexpr int IDC_FLOORS = 1327;
    static constexpr int IDC_INPUT_LABEL[8] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257};

    CCantorpl();
    ~CCantorpl() override;

    static ui::DialogTemplate Template();

    std::string GetFileExtension() const override { return "cantorpl"; }

    void UpdateControls() override;
    void BuildConfig(ConfigBlock& block) override;
    void ParseConfig(const ConfigBlock& block) override;
    void LoadDefaults() override;
    bool Connect(unsigned port, std::uint32_t baud) override;
    std::uint8_t GetInputCount() override;
    void SetInputCount(std::uint8_t n) override;

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;

private:
    int GetInputTypeIndex();
    CComboBoxDv& InputType() { return m_settings.Get<CComboBoxDv>(IDC_INPUT_TYPE); }
    CEditDv_Num& Floors() { return m_settings.Get<CEditDv_Num>(IDC_FLOORS); }
    CButtonDv& Trigger() { return m_settings.Get<CButtonDv>(IDC_TRIGGER_CHANGE); }

    // The bound controls, from the settings table (CantorplSettings).
    SettingControls m_settings;
};
