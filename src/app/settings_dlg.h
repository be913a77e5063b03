#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/registry_value.h"
#include "framework/dialog_product.h"
#include "link/port_record.h"
#include "platform/device_watch.h"
#include "ui/combo_box.h"

// The Settings page (dialog 164): the local port every page talks through and
// the remote (modem) port, chosen from the machine's ports. The choice is kept
// in "LocalPortStr" / "LocalPortDw" and "RemotePortStr" / "RemotePortDw"; pages
// read "LocalPortDw" at each opening, so a change counts from the next one.
class CSettingsDlg : public CDialogProduct {
public:
    static constexpr int IDD = 164;
    static constexpr int IDC_HEADING = 1239;
    static constexpr int IDC_LOCAL = 1267;
    static constexpr int IDC_REMOTE = 1268;
    static constexpr int IDB_LOGO = 158;

    CSettingsDlg();

    std::string GetProductName() const override { return "Settings"; }

    // The number after "(COM" in the list's selected entry; 0 when there is
    // none (no entry, no "(COM", no digits or too large for 32 bits).
    static std::uint32_t ParsePortNumber(const ui::ComboBox& list);
    // The same for one entry's text.
    static std::uint32_t ParsePortNumber(std::string_view text);

    // Selects in each list the first entry that begins with the stored text
    // (any case); with no text stored, the entry of the stored number. Where
    // none does, stores the list's selection instead.
    void RestoreSelections();
    void StoreLocal();
    void StoreRemote();

    // The ports listed now, those without "(COM" included.
    const PortList& GetPorts() const { return m_ports; }

protected:
    bool OnInitDialog() override;
    // While the page is shown it follows adapters being plugged in and out.
    void OnShowWindow(bool show) override;
    void OnDestroy() override;
    void OnNotify(const ui::Notification& n) override;

private:
    ui::ComboBox& LocalList() const { return Item<ui::ComboBox>(IDC_LOCAL); }
    ui::ComboBox& RemoteList() const { return Item<ui::ComboBox>(IDC_REMOTE); }
    void RestoreSelections(std::string& failure);
    void Restore(ui::ComboBox& list, CRegistryValue& text, CRegistryValue& number);
    // Selects the stored entry (by text, else by number); false, with no
    // entry selected, when it is not listed.
    bool SelectStored(ui::ComboBox& list, CRegistryValue& text, CRegistryValue& number);
    // Lists the machine's ports anew in both lists; the failure's text, if any.
    std::string FillLists();
    void WatchPorts(bool on);
    void RefreshPorts();
    // The port the pages use until the user picks one: the first USB serial
    // adapter, else the first virtual product, else the first entry.
    std::uint32_t FirstStartPort() const;
    void StoreShown(const ui::ComboBox& list, CRegistryValue& text, CRegistryValue& number);
    void Store(const ui::ComboBox& list, CRegistryValue& text, CRegistryValue& number);
    // Runs action; the text of the first failure it raises goes to failure.
    static void Attempt(std::string& failure, const std::function<void()>& action);

    PortList m_ports;
    std::unique_ptr<platform::DeviceWatch> m_portWatch;
    int m_watchToken = 0;
    CRegistryValue m_regLocalPortStr;
    CRegistryValue m_regRemotePortStr;
    CRegistryValue m_regLocalPortDw;
    CRegistryValue m_regRemotePortDw;
};
