#include "app/page_set.h"

#include "app/placeholder_page.h"
#include "app/settings_dlg.h"
#include "firmware/firmware_dlg.h"
#include "phones/corno_dlg.h"

namespace app {

// To put a finished page in, replace its placeholder line by the page class,
// for example   AddTab<CCornoDlg>();   (tab order is the order of the lines).
PageSet::PageSet() {
    AddTab<PlaceholderPage>(163, "Vokara Alto", "val");
    AddTab<PlaceholderPage>(130, "Vokara Basso", "vbs");
    AddTab<CCornoDlg>();
    AddTab<PlaceholderPage>(159, "Vokara Duo", "vdu");
    AddTab<PlaceholderPage>(139, "Vokara Ensa", "ven");
    AddTab<PlaceholderPage>(105, "Pavo1", "pv1");
    AddTab<PlaceholderPage>(177, "Pavo2", "pv2");
    AddTab<PlaceholderPage>(144, "Cantor", "cantorpl");
    AddTab<PlaceholderPage>(178, "Cantor Bus", "cantorbus");
    AddTab<CFirmwareDlg>();
    AddTab<CSettingsDlg>();

    m_newProduct = &Make<PlaceholderPage>(223, "New Product", "npd");
    // When they land:   m_serviceAlarm = &Make<CServiceAlarmDlg>();
    //                   m_modemConnection = &Make<ModemConnectionDlg>();
}

PageSet::~PageSet() {
    while (!m_owned.empty()) m_owned.pop_back();
}

}  // namespace app
