/*
 * Builds every page object once, in tab order, and owns them for the run: Adopt moves each into
 * m_owned and returns a reference, so m_tabs and the other pointers only view that storage.
 */
#include "app/page_set.h"

#include <string>

#include "app/placeholder_page.h"
#include "app/settings_dlg.h"
#include "framework/dialog_p_vk.h"
#include "link/modem_connection_dlg.h"
#include "phones/service_alarm_dlg.h"
#include "products/product_table.h"

namespace app {
namespace {

std::unique_ptr<CDialogProduct> MakePage(const products::ProductEntry& product) {
    if (product.makePage) return product.makePage();
    return std::make_unique<PlaceholderPage>(product.dialogId, std::string(product.pageName),
                                             std::string(product.extension));
}

}  // namespace

int PageSet::TabCount() {
    // Must match the constructor, which adds one tab per product with a tab and then these two
    // pages.
    int count = 2;  // firmware, Settings
    for (const auto& product : products::ProductTable::all()) count += product.tab ? 1 : 0;
    return count;
}

PageSet::PageSet() {
    for (const auto& product : products::ProductTable::all()) {
        CDialogProduct& page = Adopt(MakePage(product));
        // A page without a tab becomes NewProduct; if several products had no tab, the last one
        // would be kept.
        if (product.tab)
            m_tabs.push_back(&page);
        else
            m_newProduct = &page;
    }
    m_tabs.push_back(&Adopt(products::ProductTable::makeFirmwarePage()));
    m_tabs.push_back(&Adopt(std::make_unique<CSettingsDlg>()));
    m_serviceAlarm = &Adopt(std::make_unique<CServiceAlarmDlg>());
    // The one dialling dialog the Duo page uses, there before the program runs.
    m_modemConnection = &ModemConnectionDlg::Instance();
    CDialogP_VK::SetFileComparer(&m_comparer);
}

PageSet::~PageSet() {
    // The comparer is detached first, and then the pages are freed newest first.
    CDialogP_VK::SetFileComparer(nullptr);
    while (!m_owned.empty()) m_owned.pop_back();
}

}  // namespace app
