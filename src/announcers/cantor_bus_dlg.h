#pragma once
#include <cstdint>

#include "announcers/cantor_bus_data.h"
#include "announcers/dov_orovov_ova.h"
#include "framework/button_dv.h"
#include "framework/combo_box_dv.h"
#include "framework/edit_dv_num.h"
#include "framework/edit_dv_otis_floor.h"
#include "framework/setting_controls.h"

// The announcer on the serial lift bus (K-Bus): floors arrive over the bus,
// each floor has a two-character label, the fixed messages ("RS messages")
// are triggered by bus address and bit, and two triggers start the floor
// messages. The labels and RS messages also travel in settings files as the
// page's "CantorBus_Data" object. Settings files *.cantorbus.
class CCantorBus : public DovOrovovOva {
public:
    static constexpr int IDD = 178;
    static constexpr std::uint32_t IDB_PICTURE = 195;
    static constexpr const char* kPictureCaption = "Floor Announciator Cantor Bus";

    static constexpr int IDC_FLOOR_LABEL = 1321;
    static constexpr int IDC_APPLY_LABEL = 1322;
    static constexpr int IDC_RS_ADDRESS = 1323;
    static constexpr int IDC_RS_BIT = 1324;
    static constexpr int IDC_APPLY_RS = 1325;
    static constexpr int IDC_T1_BIT = 1327;
    static constexpr int IDC_T2_BIT = 1328;
    static constexpr int IDC_T1_ADDRESS = 1329;
    static constexpr int IDC_T2_ADDRESS = 1330;
    static constexpr int IDC_T2_OWN = 1331;
    static constexpr int kMaxAddress = 63;
    // An RS message whose address is below this shows an empty address box.
    static constexpr int kLowestShownAddress = 5;

    CCantorBus();
    ~CCantorBus() override;

    static ui::DialogTemplate Template();

    std::string GetProductName() const override { return cantor::kBusProductName; }
    std::string GetFileExtension() const override { return "cantorbus"; }

    void UpdateControls() override;
    void AddListColumns() override;
    void OnFloorSelected() override;
    void OnFixedSelected() override;
    void AfterWrite() override;
    // The selected floor's label and RS message fields: the floor labels
    // and RS messages are compared in rows of their own.
    bool IsComparedControl(int id) const override {
        return id != IDC_FLOOR_LABEL && id != IDC_RS_ADDRESS && id != IDC_RS_BIT;
    }
    void BuildConfig(ConfigBlock& block) override;
    void ParseConfig(const ConfigBlock& block) override;
    void LoadDefaults() override;
    bool Connect(unsigned port, std::uint32_t baud) override;
    void LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) override;

    // The labels and RS messages for `diff` and, in a file's
    // "CantorBus_Data" object, for `show`.
    std::vector<framework::DescribedSetting> DescribeShownData() override { return m_data.Describe(); }
    std::vector<framework::DescribedSetting> DescribeNamedObject(const std::string& typeName,
                                                                 std::span<const std::uint8_t> object) override;

    // The store's object in settings files: the bus data block.
    const std::uint8_t* GetObjectData() override;
    int GetObjectLength() override { return static_cast<int>(cantor::kConfigSize); }
    std::string GetTypeName() const override { return cantor::kBusObjectName; }

    // "Apply" beside the floor label and beside the RS message.
    void ApplyFloorLabel();
    void ApplyRsMessage();

    const CantorBusData& GetBusData() const { return m_data; }
    CantorBusData& GetBusData() { return m_data; }

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;

private:
    template <class T>
    T& Setting(int id) {
        return m_settings.Get<T>(id);
    }
    CEditDv_OtisFloor& FloorLabel() { return Setting<CEditDv_OtisFloor>(IDC_FLOOR_LABEL); }
    CEditDv_Num& Address(int id) { return Setting<CEditDv_Num>(id); }
    CComboBoxDv& Bit(int id) { return Setting<CComboBoxDv>(id); }
    bool OwnT2() { return Setting<CButtonDv>(IDC_T2_OWN).IsChecked(); }

    CantorBusData m_data;
    // The bound controls, from the settings table (CantorBusSettings).
    SettingControls m_settings;
};
