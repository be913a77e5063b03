#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/bucket_map.h"
#include "framework/described_setting.h"
#include "ui/dialog.h"

class CBoundValue;
class CDialogPVK_Child;
class SettingControls;

// The base of every page: its identity (product name, settings-file
// extension, template id), the registry of its device-bound controls and the
// settings files.
//
// The registry is filled when the page is created: OnInitDialog sends the
// registration message to every control of the page, and each bound control
// answers by registering itself. Every loop over the controls (bulk
// transfers, files, backup) runs in the registry's order (BucketMap).
class CDialogProduct : public ui::Dialog {
public:
    // How the last LoadFromFile ended.
    enum class LoadStatus {
        None,       // nothing loaded yet
        Cancelled,  // no name given and the dialog cancelled
        Loaded,     // read to the end
        Damaged,    // read up to a damaged record (the message was shown)
        Refused,    // written by a newer version (the message was shown)
        Failed,     // could not be opened (the message was shown)
    };

    explicit CDialogProduct(int templateId);
    explicit CDialogProduct(ui::DialogTemplate tpl);
    ~CDialogProduct() override;

    // Virtual operations in their historical order.
    // Tab title and the name in file filters.
    virtual std::string GetProductName() const = 0;
    // Extension of the page's settings files, without the dot.
    virtual std::string GetFileExtension() const { return "Kfx"; }
    // The page's own block (type-1 record) of a settings file.
    virtual void LoadExtraData(const std::uint8_t* data, std::uint32_t length);
    // A named object (type-2 record); the base says it does not know it.
    virtual void LoadConfigObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data);
    // One record of a settings file. A payload too short for its type throws
    // framework::DamagedFile.
    virtual void LoadRecord(std::uint32_t type, const std::uint8_t* data, std::uint32_t length);

    // --- Control registry ----------------------------------------------------

    // Called by the bound controls on the registration message.
    void RegisterControl(CBoundValue* value, int id);
    CBoundValue* GetRegisteredControl(int id) const;
    // (control id, control) in registry order.
    std::vector<std::pair<int, CBoundValue*>> GetRegisteredControls() const;
    int GetRegisteredCount() const { return static_cast<int>(m_registry.Size()); }

    void BackupAllControls();
    void SnapshotAllControls();
    void RestoreAllControls();

    // --- Settings files ------------------------------------------------------

    // File dialogs owned by the page, filter "<product> files (*.<ext>)|...".
    std::string AskOpenFileName();
    std::string AskSaveFileName();
    std::string GetFileFilter() const;

    // The bytes of the page's settings file: version 1, a control record per
    // registered control, the page-data record.
    std::vector<std::uint8_t> BuildSettingsFile(const std::uint8_t* extra, std::uint32_t extraLength);
    // Writes the settings file (asking for the name when it is empty) to a
    // temporary file renamed over the old one. Returns the name written;
    // empty when cancelled or when writing failed (a message box said why).
    std::string SaveToFile(std::string name, const std::uint8_t* extra, std::uint32_t extraLength);
    // Reads a settings file into the page (asking for the name when empty).
    // Returns the name read (also after a damaged record, whose message was
    // shown), empty when cancelled, refused or not readable; GetLoadStatus
    // tells which.
    std::string LoadFromFile(std::string name);
    LoadStatus GetLoadStatus() const { return m_loadStatus; }
    // The reading part of LoadFromFile on bytes already in memory (version
    // check, records, the messages); returns Loaded, Damaged or Refused.
    LoadStatus LoadFromBytes(std::span<const std::uint8_t> bytes);

    // --- What front ends call (buttons, the CLI) -----------------------------

    // The page's "Save to file": the file SaveToFile writes with the page's
    // own block, followed by the child pages' named objects, written in one
    // step; then the main window's title. Pages with more to store override
    // it. Returns the name saved or empty.
    virtual std::string SaveSettings(const std::string& name);
    // The page's "Open file": LoadFromFile, then the title. Returns the name
    // read or empty.
    virtual std::string OpenSettings(const std::string& name);
    // The page's own block for SaveSettings (empty by default).
    virtual std::vector<std::uint8_t> GetPageData() { return {}; }
    // The settings in the page's own block of a settings file, for `show`
    // and `diff` (none by default).
    virtual std::vector<framework::DescribedSetting> DescribePageData(std::span<const std::uint8_t> /*block*/) {
        return {};
    }
    // The settings the page shows besides its controls, for `diff` and
    // "Compare with file...": by default those of the block it would
    // save.
    virtual std::vector<framework::DescribedSetting> DescribeShownData() { return DescribePageData(GetPageData()); }
    // Whether a registered control holds a setting of its own for `diff`
    // and "Compare with file..."; a field that only shows the selected row
    // of a list the comparison covers anyway does not.
    virtual bool IsComparedControl(int /*id*/) const { return true; }
    // The settings in a named object of a settings file that the page owns
    // (not a child page's), for `show`; none by default.
    virtual std::vector<framework::DescribedSetting> DescribeNamedObject(const std::string& /*typeName*/,
                                                                        std::span<const std::uint8_t> /*object*/) {
        return {};
    }
    // A file of the page's own kind that is not a settings file (a floor
    // display's display data file), described; nothing for any other file.
    virtual std::optional<std::vector<framework::DescribedSetting>> DescribeDataFile(
        std::span<const std::uint8_t> /*file*/) {
        return std::nullopt;
    }
    // Child pages whose controls the page stores as named objects (their
    // type names), for SaveSettings and for showing files.
    virtual std::vector<CDialogPVK_Child*> GetChildPages() { return {}; }
    // A label for control `id` where the page has one: its settings table's
    // label, else the control's own text (buttons), else the label naming it
    // (ui::LabelRule).
    virtual std::string GetControlLabel(int id) const;

    // The main window shows `path` in its title behind the program's name.
    // The main window installs how; without a handler the title is set
    // through the front end as it stands.
    static void SetFileTitle(const std::string& path);
    static void SetFileTitleHandler(std::function<void(const std::string&)> handler);
    // While one lives, SetFileTitle changes nothing: a file opened into a
    // scratch page (for a comparison) is not the file the window shows.
    class FileTitleHold {
    public:
        FileTitleHold();
        ~FileTitleHold();
        FileTitleHold(const FileTitleHold&) = delete;
        FileTitleHold& operator=(const FileTitleHold&) = delete;
    };

    // The fixed message texts.
    static constexpr const char* kNewerVersionText =
        "The file you are trying to open is created\nby a newer version of this software.\n\nPlease upgrade the software.";
    static constexpr const char* kDamagedText = "Error while reading from file. \nThe file may be damaged.";
    // Versions count up from 0; a first word far beyond any release is a file
    // of another kind (a recording, a text) and is not sent to an upgrade.
    static constexpr std::uint32_t kHighestConceivableVersion = 0xFFFF;
    static bool IsNewerVersion(std::uint32_t version) { return version >= 2 && version <= kHighestConceivableVersion; }

protected:
    // The page's settings table: binds its controls to the page (in the
    // constructor) and gives GetControlLabel its labels.
    void UseSettings(SettingControls& settings);

    // Sends the registration message to every control of the page.
    bool OnInitDialog() override;
    // Enter and Esc never close a page.
    void OnOK() override {}
    void OnCancel() override {}
    // Ctrl+Tab goes to the parent (the main window switches tabs).
    bool OnKeyDown(ui::Control* focused, ui::Key key, unsigned mods) override;

    // Writes a settings file whole (temporary file renamed over the old one);
    // a failure is shown in a message box naming the file.
    static bool WriteSettingsBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);

private:
    const SettingControls* m_pSettings = nullptr;
    framework::BucketMap<CBoundValue*> m_registry;
    LoadStatus m_loadStatus = LoadStatus::None;
};
