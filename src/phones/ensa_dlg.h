#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/button_dv.h"
#include "framework/combo_box_dv.h"
#include "framework/dialog_p_vk.h"
#include "framework/edit_dv.h"
#include "framework/setting_controls.h"
#include "phones/ensa_encoding.h"
#include "phones/ensa_protocol.h"
#include "ui/c_static_led.h"
#include "ui/progress_bar.h"

// The page of the Vokara Ensa, the telephone that watches the lift's door and
// safety circuits and seven inputs and raises coded alarms. Its settings are
// thirteen items addressed by item number, moved with the telephone's own
// commands (ensa_protocol.h), not with parameter ids; the bound controls (its
// settings table, EnsaSettings) take part in Set Default and the settings
// files only.
class VokaraEnsaDlg : public CDialogP_VK {
public:
    static constexpr int IDD = 139;
    static constexpr int IDB_HEADER = 170;
    static constexpr std::uint32_t IDB_PRODUCT = 180;

    // The controls of one item; 0 where the item has none. The unit radio
    // group by ensa::Unit, the contact group NO, NC.
    struct ItemIds {
        int code;
        int value;
        std::array<int, 4> unit;
        std::array<int, 2> contact;
        std::array<int, 2> summaryInputs;
    };
    // By item number.
    static constexpr std::array<ItemIds, ensa::kItemCount> kItems = {{
        {1031, 1032, {1215, 1214, 1216, 0}, {1203, 1213}, {0, 0}},
        {1033, 1034, {1219, 1218, 1220, 0}, {1204, 1217}, {0, 0}},
        {1035, 1036, {1224, 1223, 1225, 0}, {1221, 1222}, {0, 0}},
        {1037, 1038, {1229, 1228, 1230, 0}, {1226, 1227}, {0, 0}},
        {1039, 1040, {1234, 1233, 1235, 0}, {1231, 1232}, {0, 0}},
        {1041, 1042, {1239, 1238, 1240, 0}, {1236, 1237}, {0, 0}},
        {1043, 1044, {1244, 1243, 1245, 1246}, {1241, 1242}, {0, 0}},
        {1027, 1028, {1207, 1206, 1208, 0}, {1201, 1205}, {0, 0}},
        {1029, 1030, {1211, 1210, 1212, 0}, {1202, 1209}, {0, 0}},
        {1023, 0, {0, 0, 0, 0}, {0, 0}, {0, 0}},
        {1024, 1025, {1199, 1255, 1256, 0}, {0, 0}, {1290, 1291}},
        {1026, 1293, {1257, 1258, 1259, 0}, {0, 0}, {1294, 1295}},
        {1045, 1296, {1260, 1261, 1262, 0}, {0, 0}, {1299, 1300}},
    }};
    // The group label of each item, by item number.
    static constexpr std::array<const char*, ensa::kItemCount> kItemLabels = {
        "Input 1   24V AC/DC", "Input 2   24V AC/DC", "Input 3   24V AC/DC", "Input 4   24V AC/DC",
        "Input 5   24V AC/DC", "Input 6   24V AC/DC", "Input 7   24V AC/DC", " DOOR CIRCUIT   230V AC",
        "SAFETY CIRCUIT   230V AC", "Deactivation code", "Sum. alarm 1", "Sum. alarm 2", "Sum. alarm 3",
    };
    // The "&" between each summary alarm's two inputs.
    static constexpr std::array<int, ensa::kSummaryCount> IDC_AND = {1313, 1314, 1315};

    static constexpr int IDC_SW_VERSION = 1276;
    static constexpr int IDC_HW_VERSION = 1277;
    static constexpr int IDC_SW_DATE = 1307;
    static constexpr int IDC_PROGRESS = 1302;
    static constexpr int IDC_STATUS_LED = 1070;
    static constexpr int IDC_STATUS_TEXT = 1303;
    static constexpr int IDC_READ = 1273;
    static constexpr int IDC_WRITE = 1272;
    static constexpr int IDC_SET_DEFAULT = 1250;
    static constexpr int IDC_OPEN_FILE = 1275;
    static constexpr int IDC_SAVE_FILE = 1274;
    static constexpr int IDC_SHOW_PRODUCT = 1251;

    static constexpr const char* kCaption = "Vokara Ensa";
    static constexpr const char* kWriteQuestion = "Writing configuration to Vokara Ensa ?\t  ";
    static constexpr const char* kReading = "Uploading configuration";
    static constexpr const char* kWriting = "Downloading configuration";
    static constexpr const char* kNothingToWrite =
        "There is no configuration to write yet.\nRead it from the telephone, open a file or press Set Default.";

    VokaraEnsaDlg();
    ~VokaraEnsaDlg() override;

    std::string GetProductName() const override { return "Vokara Ensa"; }
    std::string GetFileExtension() const override { return "ven"; }
    std::uint32_t GetBaudRate() const override { return ensa::kBaud; }
    ui::ProgressBar* GetProgressBar() override { return &m_progress; }

    static ui::DialogTemplate Template();

    // --- The buttons (also what front ends call) ----------------------------

    // "&Read" and "&Write"; true when the transfer completed.
    bool Read();
    bool Write();
    bool ReadProduct() override { return Read(); }
    bool WriteProduct() override { return Write(); }
    // "Set &Default": the start values of the settings table.
    void SetDefault() { m_settings.ApplyStartValues(); }
    void ShowProduct();
    // The page starts empty; its factory defaults are Set Default's.
    void ApplyFactoryDefaults() override { SetDefault(); }

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    // The status text says which transfer ended and how.
    void EndOperation(bool completed) override;

private:
    // One item's settings as they travel.
    struct ItemPlan {
        ensa::Code code;
        ensa::WireValue value;
        std::uint8_t contact = 0;
    };
    struct WritePlan {
        std::array<ItemPlan, ensa::kItemCount> items{};
        std::array<std::array<std::uint8_t, 2>, ensa::kSummaryCount> summaries{};
    };
    // No item has a code or a value: the page as it starts.
    bool IsEmpty();
    // What Write sends, from the controls; the problems found instead, one line each.
    std::vector<std::string> PlanWrite(WritePlan& plan);

    // The read and write sequences over the open port. Settings the page
    // cannot show are left as they are and named in `refused`.
    void ReadItems(std::vector<std::string>& refused);
    void WriteItems(const WritePlan& plan);
    void ShowValue(int n, std::uint8_t unitCode, std::uint32_t value, std::vector<std::string>& refused);
    void ShowSummaryInput(int k, int which, std::uint8_t input, std::vector<std::string>& refused);

    // Before every device command.
    void Step();
    void StartTransfer(int commands, const char* status);

    // Item n's bound controls.
    CEditDv& CodeEdit(int n) { return m_settings.Get<CEditDv>(kItems[n].code); }
    CEditDv& ValueEdit(int n) { return m_settings.Get<CEditDv>(kItems[n].value); }
    CButtonDv& UnitRadio(int n) { return m_settings.Get<CButtonDv>(kItems[n].unit[0]); }
    CButtonDv& ContactRadio(int n) { return m_settings.Get<CButtonDv>(kItems[n].contact[0]); }
    // Summary alarm k's first (0) or second (1) input.
    CComboBoxDv& SummaryInput(int k, int which) {
        return m_settings.Get<CComboBoxDv>(kItems[ensa::kFirstSummary + k].summaryInputs[which]);
    }

    SettingControls m_settings;

    ui::ProgressBar m_progress;
    CStaticLED m_statusLed;
    const char* m_transfer = kReading;  // the status text of the transfer under way
};
