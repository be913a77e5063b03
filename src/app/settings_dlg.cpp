#include "app/settings_dlg.h"

#include <limits>

#include "link/enumerate_ports.h"
#include "link/j_exception.h"
#include "ui/front_end.h"
#include "platform/virtual_port_registry.h"
#include "ui/message_box_request.h"
#include "ui/text.h"

namespace {

ui::DialogTemplate SettingsTemplate() {
    using ui::Kind;
    namespace St = ui::Style;
    return ui::DialogTemplate{
        CSettingsDlg::IDD,
        "Settings",
        450,
        310,
        {
            {Kind::Picture, ui::IDC_STATIC, ui::BitmapName(CSettingsDlg::IDB_LOGO), 7, 7, 120, 36, St::CenterImage},
            {Kind::StaticText, CSettingsDlg::IDC_HEADING, "Settings", 140, 20, 120, 12},
            {Kind::GroupBox, ui::IDC_STATIC, "Select serial port", 7, 54, 340, 66},
            {Kind::StaticText, ui::IDC_STATIC, "Local", 17, 72, 70, 8},
            {Kind::ComboBox, CSettingsDlg::IDC_LOCAL, "", 94, 70, 242, 120,
             St::DropDownList | St::VScroll | St::TabStop | St::Group},
            {Kind::StaticText, ui::IDC_STATIC, "Remote / Modem", 17, 96, 70, 8},
            {Kind::ComboBox, CSettingsDlg::IDC_REMOTE, "", 94, 94, 242, 120,
             St::DropDownList | St::VScroll | St::TabStop | St::Group},
        },
    };
}

constexpr int kNormalWeight = 400;

}  // namespace

CSettingsDlg::CSettingsDlg()
    : CDialogProduct(SettingsTemplate()),
      m_regLocalPortStr("LocalPortStr", CRegistryValue::Type::String),
      m_regRemotePortStr("RemotePortStr", CRegistryValue::Type::String),
      m_regLocalPortDw("LocalPortDw", CRegistryValue::Type::Dword),
      m_regRemotePortDw("RemotePortDw", CRegistryValue::Type::Dword) {}

std::uint32_t CSettingsDlg::ParsePortNumber(std::string_view text) {
    std::size_t at = text.find("(COM");
    if (at == std::string_view::npos) return 0;
    std::uint64_t n = 0;
    for (std::size_t i = at + 4; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + static_cast<unsigned>(text[i] - '0');
        if (n > std::numeric_limits<std::uint32_t>::max()) return 0;
    }
    return static_cast<std::uint32_t>(n);
}

std::uint32_t CSettingsDlg::ParsePortNumber(const ui::ComboBox& list) {
    return ParsePortNumber(list.GetLBText(list.GetCurSel()));
}

bool CSettingsDlg::OnInitDialog() {
    CDialogProduct::OnInitDialog();
    Item<ui::Control>(IDC_HEADING).SetFontWeight(kNormalWeight);

    const std::string enumerationFailure = FillLists();
    if (!enumerationFailure.empty()) MessageBox(enumerationFailure, {}, ui::MB_OK | ui::MB_ICONERROR);
    LocalList().SetCurSel(0);
    RemoteList().SetCurSel(0);

    // One message for what goes wrong with the store here, not one per value.
    std::string failure;
    Attempt(failure, [this] {
        const std::uint32_t first = FirstStartPort();
        m_regLocalPortDw.EnsureDword(first);
        m_regRemotePortDw.EnsureDword(first);
    });
    RestoreSelections(failure);
    return true;
}

std::uint32_t CSettingsDlg::FirstStartPort() const {
    // A built-in UART listed first is seldom where the product is (often it
    // is not even wired): an adapter the user has plugged in is, and without
    // one the virtual products let a newcomer try the pages at once.
    for (const auto& port : m_ports)
        if (port.onUsb && ParsePortNumber(port.friendlyName) != 0) return ParsePortNumber(port.friendlyName);
    for (const auto& port : m_ports)
        if (const std::uint32_t n = ParsePortNumber(port.friendlyName); n != 0 && platform::VirtualPortRegistry::isVirtual(n))
            return n;
    return ParsePortNumber(LocalList());
}

std::string CSettingsDlg::FillLists() {
    LocalList().ResetContent();
    RemoteList().ResetContent();
    std::string failure;
    // A failure keeps the ports found before it.
    try {
        EnumeratePorts(m_ports);
    } catch (const JException& e) {
        failure = e.GetText();
    }
    for (const auto& port : m_ports) {
        if (port.friendlyName.find("(COM") == std::string::npos) continue;
        LocalList().AddString(port.friendlyName);
        RemoteList().AddString(port.friendlyName);
    }
    return failure;
}

void CSettingsDlg::OnShowWindow(bool show) {
    CDialogProduct::OnShowWindow(show);
    if (show) {
        RestoreSelections();
        WatchPorts(true);
    } else {
        WatchPorts(false);
    }
}

void CSettingsDlg::OnDestroy() {
    WatchPorts(false);
    CDialogProduct::OnDestroy();
}

void CSettingsDlg::WatchPorts(bool on) {
    if (!on) {
        if (m_watchToken) ui::FrontEnd::current().unwatchDescriptor(m_watchToken);
        m_watchToken = 0;
        m_portWatch.reset();
        return;
    }
    if (m_portWatch) return;
    m_portWatch = std::make_unique<platform::DeviceWatch>();
    if (m_portWatch->fd() < 0) return;
    m_watchToken = ui::FrontEnd::current().watchDescriptor(m_portWatch->fd(), [this] {
        if (m_portWatch && m_portWatch->takeChanges()) RefreshPorts();
    });
}

void CSettingsDlg::RefreshPorts() {
    FillLists();  // a failure here was shown when the page was made; the partial list stands
    // What the user chose stays chosen; a port that is gone keeps its stored
    // choice (it may come back) and its list shows no entry meanwhile.
    SelectStored(LocalList(), m_regLocalPortStr, m_regLocalPortDw);
    SelectStored(RemoteList(), m_regRemotePortStr, m_regRemotePortDw);
}

bool CSettingsDlg::SelectStored(ui::ComboBox& list, CRegistryValue& text, CRegistryValue& number) {
    std::string stored;
    text.ReadString(stored);
    if (!stored.empty()) return list.SelectString(-1, stored) != ui::CB_ERR;
    // Nothing picked yet (or a text too long to read back): every entry
    // would match, so show the entry of the number the pages use instead
    // of the first one; never one port shown while another is opened.
    std::uint32_t n = 0;
    if (number.ReadDword(n) && n != 0) {
        for (int i = 0; i < list.GetCount(); ++i) {
            if (ParsePortNumber(list.GetLBText(i)) == n) {
                list.SetCurSel(i);
                return true;
            }
        }
    }
    list.SetCurSel(-1);
    return false;
}

void CSettingsDlg::OnNotify(const ui::Notification& n) {
    if (n.code == ui::Notify::SelChange && n.id == IDC_LOCAL) return StoreLocal();
    if (n.code == ui::Notify::SelChange && n.id == IDC_REMOTE) return StoreRemote();
    CDialogProduct::OnNotify(n);
}

void CSettingsDlg::RestoreSelections() {
    std::string failure;
    RestoreSelections(failure);
}

void CSettingsDlg::RestoreSelections(std::string& failure) {
    Attempt(failure, [this] { Restore(LocalList(), m_regLocalPortStr, m_regLocalPortDw); });
    Attempt(failure, [this] { Restore(RemoteList(), m_regRemotePortStr, m_regRemotePortDw); });
    if (!failure.empty()) MessageBox(failure, {}, ui::MB_OK | ui::MB_ICONERROR);
}

void CSettingsDlg::Restore(ui::ComboBox& list, CRegistryValue& text, CRegistryValue& number) {
    const int shown = list.GetCurSel();
    if (SelectStored(list, text, number)) return;
    list.SetCurSel(shown >= 0 ? shown : 0);
    Store(list, text, number);
}

void CSettingsDlg::StoreLocal() { StoreShown(LocalList(), m_regLocalPortStr, m_regLocalPortDw); }

void CSettingsDlg::StoreRemote() { StoreShown(RemoteList(), m_regRemotePortStr, m_regRemotePortDw); }

void CSettingsDlg::StoreShown(const ui::ComboBox& list, CRegistryValue& text, CRegistryValue& number) {
    std::string failure;
    Attempt(failure, [&] { Store(list, text, number); });
    if (!failure.empty()) MessageBox(failure, {}, ui::MB_OK | ui::MB_ICONERROR);
}

void CSettingsDlg::Store(const ui::ComboBox& list, CRegistryValue& text, CRegistryValue& number) {
    text.WriteString(list.GetLBText(list.GetCurSel()));
    number.WriteDword(ParsePortNumber(list));
}

void CSettingsDlg::Attempt(std::string& failure, const std::function<void()>& action) {
    try {
        action();
    } catch (const JException& e) {
        if (failure.empty()) failure = e.GetText();
    }
}
