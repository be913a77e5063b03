#pragma once
#include "phones/phone_image_dlg.h"
#include "phones/phone_image_settings.h"

// The page of the Vokara Alto telephone: the settings memory page with one
// alarm code and without the user and battery numbers.
class CAltoDlg : public CPhoneImageDlg {
public:
    static constexpr int IDD = 163;
    static constexpr int IDC_SW_VERSION = 1315;
    static constexpr Model kModel{IDD, "Vokara Alto", "val", 173, 178, IDC_SW_VERSION, "Alarmcode :", false, &AltoSettings};

    CAltoDlg() : CPhoneImageDlg(kModel) {}
};
