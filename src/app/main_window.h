#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/registry_value.h"
#include "framework/dialog_product.h"
#include "platform/version.h"
#include "ui/dialog.h"
#include "ui/tab_control.h"

namespace app {

// The program's one window (dialog 102): a tab control with one page per tab.
// It creates the pages' windows inside the tab control, shows one at a time,
// remembers the last tab in "DefaultTab", switches on Ctrl+Tab from anywhere
// and owns the title and the About box.
class MainWindow : public ui::Dialog {
public:
    static constexpr int kTemplateId = 102;
    static constexpr int IDC_TAB = 1001;
    static constexpr int kIconId = 128;
    // The About entry's command; system commands are compared with their low
    // four bits cleared.
    static constexpr unsigned IDM_ABOUTBOX = 0x10;
    static constexpr const char* kTitle = "Vokara Pro v" VOKARA_VERSION "  Released: " VOKARA_RELEASED " ";
    static constexpr const char* kAboutMenuText = "&About VokaraPro...";  // string 101

    // `pages`: the tab pages in tab order (not owned; they outlive the window).
    explicit MainWindow(std::vector<CDialogProduct*> pages);
    ~MainWindow() override;

    // The program-wide pointer: the main window that exists, or null. Pages
    // use it to put a file's path in the title.
    static MainWindow* Get();

    // The title becomes kTitle followed directly by `text`.
    void SetFileTitle(std::string_view text);

    // A command of the window's menu: IDM_ABOUTBOX opens the About box.
    // Returns false for commands it does not know.
    bool SysCommand(unsigned commandId);
    void ShowAbout();

    // The application icon's resource name.
    static std::string IconName();

    const std::vector<CDialogProduct*>& GetPages() const { return m_pages; }
    int GetCurrentIndex() const { return m_current; }
    ui::TabControl& GetTabControl() const { return Item<ui::TabControl>(IDC_TAB); }
    // Where a page sits inside the tab control, in dialog units.
    static ui::Rect PagePlacement();

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    bool OnKeyDown(ui::Control* focused, ui::Key key, unsigned mods) override;

private:
    void SwitchPage();
    void NextTab();

    std::vector<CDialogProduct*> m_pages;
    int m_current = 0;
    CRegistryValue m_defaultTab{"DefaultTab", CRegistryValue::Type::Dword};
};

}  // namespace app
