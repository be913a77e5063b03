#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/button_dv.h"
#include "framework/combo_box_dv.h"
#include "framework/dialog_p_vk.h"
#include "framework/edit_dv.h"
#include "framework/edit_dv_digits.h"
#include "framework/setting_controls.h"
#include "phones/basso_protocol.h"
#include "phones/phone_image.h"
#include "ui/c_static_led.h"
#include "ui/progress_bar.h"

// The page of a telephone that keeps its settings in a 130-byte memory (the
// Vokara Alto and Basso): Read fetches the memory byte by byte and decodes it
// into the controls, Write encodes the controls into a fresh image and stores
// it byte by byte, Erase writes the erased memory. The two models differ only
// in the fields they show (Model); CAltoDlg and CBassoDlg are this page.
class CPhoneImageDlg : public CDialogP_VK {
public:
    // Controls both models have.
    static constexpr int IDC_ALARM_CODE = 1031;
    static constexpr int IDC_PHONE[4] = {1023, 1024, 1025, 1026};
    static constexpr int IDC_CALL_TYPE[4] = {1036, 1037, 1038, 1039};
    static constexpr int IDC_TEST = 1041;
    static constexpr int IDC_SUPERVISION = 1029;
    static constexpr int IDC_MINICALL = 1027;
    static constexpr int IDC_PIN = 1043;
    static constexpr int IDC_TEST_DAYS = 1047;
    static constexpr int IDC_RINGS = 1048;
    static constexpr int IDC_UNIT = 1045;
    static constexpr int IDC_DETECT_DIALTONE = 1128;
    static constexpr int IDC_RECEIPT = 1130;
    static constexpr int IDC_PROGRESS = 1066;
    static constexpr int IDC_STATUS_TEXT = 1216;
    static constexpr int IDC_STATUS_LED = 1070;
    // The Basso's own.
    static constexpr int IDC_BATTERY = 1028;
    static constexpr int IDC_ALARM_CODE_2 = 1035;
    static constexpr int IDC_USER = 1030;
    static constexpr int IDC_TEST_ALARM = 1116;
    // Buttons.
    static constexpr int IDC_READ = 1212;
    static constexpr int IDC_WRITE = 1213;
    static constexpr int IDC_SET_DEFAULT = 1211;
    static constexpr int IDC_ERASE = 1214;
    static constexpr int IDC_SAVE_FILE = 1217;
    static constexpr int IDC_OPEN_FILE = 1202;
    static constexpr int IDC_SHOW_PRODUCT = 1250;

    static constexpr const char* kWriteQuestion = "Writing data to Vokara ?   ";
    static constexpr const char* kEraseQuestion = "Erase Vokara EEprom ?   ";
    static constexpr const char* kQuestionCaption = "Vokara";
    static constexpr const char* kDialtoneWarning = "Dialtone detection is recommended!";
    static constexpr const char* kReading = "Reading data from Vokara...";
    static constexpr const char* kWriting = "Writing data to Vokara...";
    static constexpr const char* kErasing = "Erasing Vokara EEprom...";
    static constexpr const char* kConnected = "Connected to Vokara";


    // What tells the two models apart.
    struct Model {
        int dialogId;
        const char* productName;
        const char* extension;
        std::uint32_t headerPicture;
        std::uint32_t productPicture;
        int versionTextId;
        const char* alarmCodeLabel;
        bool basso;  // battery, second alarm code and user numbers, Test Alarm
        std::span<const SettingRow> (*settings)();  // the model's settings table
    };

    explicit CPhoneImageDlg(const Model& model);
    ~CPhoneImageDlg() override;

    static ui::DialogTemplate BuildTemplate(const Model& model);

    std::string GetProductName() const override { return m_model.productName; }
    std::string GetFileExtension() const override { return m_model.extension; }
    std::uint32_t GetBaudRate() const override { return basso::kBaud; }
    const Model& GetModel() const { return m_model; }

    // --- The buttons (also what front ends call); true when completed ---------
    bool Read();
    bool Write();
    bool Erase();
    bool ReadProduct() override { return Read(); }
    bool WriteProduct() override { return Write(); }
    // "Set &Default": the factory defaults (the settings table's start values).
    void SetDefault() { RestoreAllControls(); }
    void ShowProduct();

    // The image the controls describe (what Write sends).
    PhoneImage BuildImage() const;
    // Puts the values of an image into the controls.
    void ShowImage(const PhoneImage& image);

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    void OnShowWindow(bool show) override;
    // A button of the model's own (Test Alarm); false when `id` is none.
    virtual bool OnModelButton(int /*id*/) { return false; }
    // The status line back to empty and the lamp to idle, the port closed.
    void EndOperation(bool completed) override;

private:
    // Whether the model shows the text field of that id.
    bool HasField(int controlId) const { return m_settings.Find(controlId) != nullptr; }
    CEditDv& Field(int controlId) { return m_settings.Get<CEditDv>(controlId); }
    // A field whose text the image cannot hold: says so and returns false.
    bool CheckFields();
    // With the port open: `transfer` between begin and end programming
    // (RunOnOpenPort); true when it completed.
    template <class F>
    bool Transfer(const char* status, F&& transfer);
    // Writes `image` to addresses 0..last, skipping the reserved bytes.
    void WriteImage(const PhoneImage& image, int last);

    Model m_model;
    // The bound controls, from the model's settings table.
    SettingControls m_settings;
    ui::ProgressBar m_progress;
    CStaticLED m_statusLed;
};
