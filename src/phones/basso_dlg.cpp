#include "phones/basso_dlg.h"

#include "phones/service_alarm_dlg.h"

void CBassoDlg::TestAlarm() {
    if (CServiceAlarmDlg* program = CServiceAlarmDlg::Instance()) {
        program->DoModal(this);
        return;
    }
    // Outside the program (a test of the page alone) a dialog of its own.
    CServiceAlarmDlg dlg;
    dlg.DoModal(this);
}

bool CBassoDlg::OnModelButton(int id) {
    if (id != IDC_TEST_ALARM) return false;
    TestAlarm();
    return true;
}
