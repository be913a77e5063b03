#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "framework/dialog_pvk_child.h"
#include "framework/edit_dv.h"
#include "framework/edit_dv_digits.h"

// The SMS messages of the Corno telephone: for each of four events (alarm
// button, test alarm, LMS inputs 1 and 2) three destination numbers and one
// message text. A child of the Corno page: it does no device traffic and has
// no file of its own; the Corno page moves its controls in its own transfers
// (under the parameter ids below, not the control ids) and stores them in its
// settings file as the named object "SMS Data".
class CCornoSmsDataDlg : public CDialogPVK_Child {
public:
    static constexpr int IDD = 226;
    static constexpr int IDC_DONE = 1411;
    static constexpr int kEvents = 4;
    static constexpr int kDestinations = 3;
    static constexpr int kMessageLength = 128;

    // One event's controls and the parameter ids they travel under.
    struct Event {
        const char* title;
        int destinationIds[kDestinations];
        std::uint16_t destinationParams[kDestinations];
        int messageId;
        std::uint16_t messageParam;
    };
    static constexpr std::array<Event, kEvents> kEventTable{{
        {"Alarm Button SMS", {1395, 1396, 1397}, {0xFDF0, 0xFDF1, 0xFDF2}, 1398, 0xFDEC},
        {"Test Alarm SMS", {1399, 1400, 1401}, {0xFDF3, 0xFDF4, 0xFDF5}, 1402, 0xFDED},
        {"LMS Input 1 SMS", {1403, 1404, 1405}, {0xFDF6, 0xFDF7, 0xFDF8}, 1406, 0xFDEE},
        {"LMS Input 2 SMS", {1407, 1408, 1409}, {0xFDF9, 0xFDFA, 0xFDFB}, 1410, 0xFDEF},
    }};

    CCornoSmsDataDlg();
    ~CCornoSmsDataDlg() override;

    std::string GetProductName() const override { return "CCornoSmsDataDlg"; }

    static ui::DialogTemplate Template();

    // An event counts as set when its message is not empty and at least one
    // of its destinations is not empty.
    bool IsEventSet(int event) const;
    bool IsAnyMessageSet() const;

    CEditDv_Digits& Destination(int event, int n) { return m_destinations[event][n]; }
    CEditDv& Message(int event) { return m_messages[event]; }

    std::string GetControlLabel(int id) const override;

protected:
    bool OnInitDialog() override;
    void OnNotify(const ui::Notification& n) override;
    void OnShowWindow(bool show) override;
    // Escape and the close box end the page as "&Done" does: the Corno page
    // must get its window back.
    void OnCancel() override;

private:
    CEditDv_Digits m_destinations[kEvents][kDestinations];
    CEditDv m_messages[kEvents];
};
