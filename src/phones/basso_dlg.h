#pragma once
#include "phones/phone_image_dlg.h"
#include "phones/phone_image_settings.h"

class CServiceAlarmDlg;

// The page of the Vokara Basso telephone: the settings memory page with the
// user and battery numbers, a second alarm code, and Test Alarm, which runs
// the program's Service Alarm dialog.
class CBassoDlg : public CPhoneImageDlg {
public:
    static constexpr int IDD = 130;
    static constexpr int IDC_SW_VERSION = 1316;
    static constexpr Model kModel{IDD, "Vokara Basso", "vbs", 166, 179, IDC_SW_VERSION, "Alarmcode 1:", true, &BassoSettings};

    CBassoDlg() : CPhoneImageDlg(kModel) {}

    // "&Test Alarm": the Service Alarm dialog, modally.
    void TestAlarm();

protected:
    bool OnModelButton(int id) override;
};
