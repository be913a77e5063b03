#include "app/main_window.h"

#include <string>
#include <utility>

#include "app/about_box.h"
#include "link/j_exception.h"
#include "ui/requests.h"
#include "ui/template_registry.h"
#include "ui/text.h"

namespace app {
namespace {
MainWindow*& instance() {
    static MainWindow* window = nullptr;
    return window;
}

// The tab control fills the dialog; its first tab's item rectangle (dialog
// units, inside the control) gives the page placement.
constexpr ui::Rect kTabRect{3, 1, 463, 338};
constexpr int kItemLeft = 2;
constexpr int kItemBottom = 14;

const bool registered = ui::TemplateRegistry::Register(ui::DialogTemplate{
    MainWindow::kTemplateId,
    "",
    470,
    342,
    {
        {ui::Kind::TabControl, MainWindow::IDC_TAB, "", kTabRect.x, kTabRect.y, kTabRect.w, kTabRect.h,
         ui::Style::TabStop | ui::Style::Group},
    }});
}  // namespace

MainWindow::MainWindow(std::vector<CDialogProduct*> pages) : ui::Dialog(kTemplateId), m_pages(std::move(pages)) {
    (void)registered;
    instance() = this;
    // Pages name the settings file they opened or saved; it follows the title.
    CDialogProduct::SetFileTitleHandler([this](const std::string& path) { SetFileTitle(path); });
}

MainWindow::~MainWindow() {
    DestroyWindow();
    if (instance() == this) {
        instance() = nullptr;
        CDialogProduct::SetFileTitleHandler(nullptr);
    }
}

MainWindow* MainWindow::Get() { return instance(); }

std::string MainWindow::IconName() { return ui::IconName(kIconId); }

ui::Rect MainWindow::PagePlacement() {
    return ui::Rect{kItemLeft + 4, kItemBottom + 5, kTabRect.w - kItemLeft - 10, kTabRect.h - kItemBottom - 10};
}

void MainWindow::SetFileTitle(std::string_view text) {
    std::string title = kTitle;
    title += text;
    SetWindowText(title);
    ui::SetMainWindowTitle(title);
}

bool MainWindow::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    // A store that cannot be written must not keep the window from opening:
    // the read below then falls back to tab 0.
    try {
        m_defaultTab.EnsureDword(0);
    } catch (const JException&) {
    }
    SetFileTitle("");

    ui::TabControl& tabs = GetTabControl();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        CDialogProduct* page = m_pages[i];
        page->Create(this, &tabs);
        page->SetPlacement(PagePlacement());
        tabs.InsertItem(static_cast<int>(i), page->GetProductName());
    }
    if (m_pages.empty()) return true;
    m_pages[0]->ShowWindow(true);
    m_current = 0;

    std::uint32_t stored = 0;
    m_defaultTab.ReadDword(stored);  // unreadable: stays 0
    tabs.SetCurSel(static_cast<int>(stored));  // out of range: refused, tab 0 stays
    SwitchPage();
    return true;
}

void MainWindow::SwitchPage() {
    int sel = GetTabControl().GetCurSel();
    if (sel < 0 || sel >= static_cast<int>(m_pages.size())) return;
    m_pages[m_current]->ShowWindow(false);
    m_pages[sel]->ShowWindow(true);
    m_current = sel;
    try {
        m_defaultTab.WriteDword(static_cast<std::uint32_t>(sel));
    } catch (const JException&) {
        // Remembering the tab is a convenience; the switch itself stands.
    }
}

void MainWindow::NextTab() {
    ui::TabControl& tabs = GetTabControl();
    if (tabs.SetCurSel(tabs.GetCurSel() + 1) < 0) tabs.SetCurSel(0);
    SwitchPage();
}

void MainWindow::OnNotify(const ui::Notification& n) {
    if (n.id == IDC_TAB && n.code == ui::Notify::SelChange) {
        SwitchPage();
        return;
    }
    ui::Dialog::OnNotify(n);
}

bool MainWindow::OnKeyDown(ui::Control* /*focused*/, ui::Key key, unsigned mods) {
    if (key != ui::Key::Tab) return false;
    if (mods & ui::Mod::Ctrl) NextTab();
    return true;  // a Tab that reaches the main window is consumed either way
}

bool MainWindow::SysCommand(unsigned commandId) {
    if ((commandId & 0xFFF0u) != IDM_ABOUTBOX) return false;
    ShowAbout();
    return true;
}

void MainWindow::ShowAbout() {
    AboutBox about;
    about.DoModal(this);
}

}  // namespace app
