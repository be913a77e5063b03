#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "framework/dialog_pvk_child.h"
#include "framework/edit_dv.h"
#include "framework/edit_dv_digits.h"
#include "framework/setting_controls.h"

// The SMS messages of the Corno telephone: for each of four events (alarm
// button, test alarm, LMS inputs 1 and 2) three destination numbers and one
// message text. A child of the Corno page: it does no device traffic and has
// no file of its own; the Corno page moves its controls in its own transfers
// (under the parameter ids of its settings table, CornoSmsSettings, not the
// control ids) and stores them in its settings file as the named object
// "SMS Data".
class CCornoSmsDataDlg : public CDialogPVK_Child {
public:
    static constexpr int IDD = 226;
    static constexpr int IDC_DONE = 1411;
    static constexpr int kEvents = 4;
    static constexpr int kDestinations = 3;
    static constexpr int kMessageLength = 128;

    // One event's controls.
    struct Event {
        const char* title;
        int destinationIds[kDestinations];
        int messageId;
    };
    static constexpr std::array<Event, kEvents> kEventTable{{
        {"Alarm Button SMS", {1395, 1396, 1397}, 1398},
        {"Test Alarm SMS", {1399, 1400, 1401}, 1402},
        {"LMS Input 1 SMS", {1403, 1404, 1405}, 1406},
        {"LMS Input 2 SMS", {1407, 1408, 1409}, 1410},
    }};

    CCornoSmsDataDlg();
    ~CCornoSmsDataDlg() override;

    std::string GetProductName() const override { return "CCornoSmsDataDlg"; }

    static ui::DialogTemplate Template();

    // An event counts as set when its message is not empty and at least one
    // of its destinations is not empty.
    bool IsEventSet(int event) const;
    bool IsAnyMessageSet() const;

    CEditDv_Digits& Destination(int event, int n) {
        return m_settings.Get<CEditDv_Digits>(kEventTable[static_cast<std::size_t>(event)].destinationIds[n]);
    }
    CEditDv& Message(int event) { return m_settings.Get<CEditDv>(kEventTable[static_cast<std::size_t>(event)].messageId); }

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    void OnShowWindow(bool show) override;
    // Escape and the close box end the page as "&Done" does: the Corno page
    // must get its window back.
    void OnCancel() override;

private:
    // The bound controls, from the settings table (CornoSmsSettings).
    SettingControls m_settings;
};
