#pragma once
#include <string>

#include "framework/registry_value.h"
#include "firmware/firmware_loader.h"
#include "firmware/hex_load_result.h"
#include "framework/combo_box_dv.h"
#include "framework/dialog_p_vk.h"
#include "ui/progress_bar.h"

// The "Firmware Update" page: pick an Intel HEX file, check by its name that
// the attached device is the hardware it was built for, and download it
// through the device's bootloader. Five built-in images sit behind a
// drop-down that stays hidden; only "FirmwareDropDown" selects one.
class CFirmwareDlg : public CDialogP_VK {
public:
    static constexpr int IDD = 147;
    static constexpr int IDC_HEADING = 1240;
    static constexpr int IDC_SELECT_FILE = 1130;
    static constexpr int IDC_BUILT_IN = 1329;
    static constexpr int IDC_FILE_LOADED = 1131;
    static constexpr int IDC_SIZE = 1132;
    static constexpr int IDC_DOWNLOAD = 1133;
    static constexpr int IDC_PROGRESS = 1134;
    static constexpr int kLogoBitmap = 158;
    static constexpr std::uint32_t kQueryTimeoutMs = 2000;

    static constexpr const char* kFileFilter = "Firmware Files (*.hex)|*.hex|All Files (*.*)|*.*||";
    static constexpr const char* kOverwriteWarning =
        "WARNING\n\nYou are about to overwrite the firmware in your device.\t\n\nMake sure that you are downloading "
        "the right file!\t\n\nAre you sure that you want to continue?";
    static constexpr const char* kNoResponse =
        "W A R N I N G\nThere is no response from the device!\n\nDo you still want to try to download this file?";
    static constexpr const char* kWrongType =
        "W A R N I N G\nW A R N I N G\nW A R N I N G\n\nIt seems like the attached device\nis of the WRONG "
        "TYPE!\n\nDo you still want to download this file?";
    static constexpr const char* kNoIdentification =
        "Hardware identification will not be done.\nThe file extension gives no hint about the hardware type.";

    // How "Download" ended.
    enum class DownloadOutcome {
        NoImage,    // no file (it is gone) or nothing in it to download; the device was not touched
        Cancelled,  // a question was answered No, or the port for the check could not be opened
        Failed,     // the download failed (its message was shown)
        Done,       // "Download complete!"
    };

    CFirmwareDlg();
    ~CFirmwareDlg() override;

    std::string GetProductName() const override { return "Firmware Update"; }
    std::uint32_t GetBaudRate() const override { return FirmwareLoader::kBootloaderBaud; }
    ui::ProgressBar* GetProgressBar() override;

    // The template (dialog units) with its controls in window order.
    static ui::DialogTemplate Template();

    // --- What front ends call (the buttons, the CLI) ------------------------

    // "Select File" with `path` chosen: loads it and remembers it in "Firmwarefile".
    void SelectFile(const std::string& path);
    // Drop-down entry `row` (0: none, 1-5: the built-in images). `remember`
    // stores it in "FirmwareDropDown", as a change of the drop-down does; the
    // CLI leaves the stored choice alone.
    void SelectBuiltInImage(int row, bool remember);
    // "Download": reload the file, the overwrite question, the hardware check,
    // the bootloader download.
    DownloadOutcome DownloadSelected();

    const std::string& GetFileName() const { return m_strFileName; }
    FirmwareLoader& GetLoader() { return m_loader; }

    // The hardware check by file name (the identification table). True when
    // the download may go ahead.
    bool IdentifyDevice(const std::string& fileName);

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;

private:
    void UpdateFileInfo();
    void LoadSelectedFile();
    void ApplyDropDown();
    int DropDownRow() const;
    // Why the current image must not be downloaded, or empty when it may.
    std::string ImageProblem() const;
    int Ask(const std::string& text, unsigned flags);

    CComboBoxDv m_builtIn;
    std::string m_strFileName;
    HexLoadResult m_lastLoad;
    bool m_bFromFile = false;  // the image came from m_strFileName on disk
    CRegistryValue m_regFirmwareFile;
    CRegistryValue m_regDropDown;
    FirmwareLoader m_loader;
};
