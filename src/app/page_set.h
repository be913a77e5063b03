#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "compare/page_file_comparer.h"
#include "framework/dialog_product.h"

namespace app {

// Every page object and the dialogs pages open on their own. They are built
// before the main window and live for the whole run; constructing them makes
// no window and touches no device. Destroyed in the reverse order of
// construction. The tabs: the products of products::ProductTable in its
// order (a placeholder where a page is not built yet), then the firmware
// page and the Settings page. While it lives, the device pages' "Compare
// with file..." is served.
class PageSet {
public:
    // The products with a tab, the firmware page and the Settings page.
    static int TabCount();

    PageSet();
    ~PageSet();
    PageSet(const PageSet&) = delete;
    PageSet& operator=(const PageSet&) = delete;

    // The tab pages in tab order.
    const std::vector<CDialogProduct*>& Tabs() const { return m_tabs; }
    // The page with no tab.
    CDialogProduct& NewProduct() const { return *m_newProduct; }
    // Null until their classes exist.
    ui::Dialog* ServiceAlarm() const { return m_serviceAlarm; }
    ui::Dialog* ModemConnection() const { return m_modemConnection; }

private:
    template <class T>
    T& Adopt(std::unique_ptr<T> object) {
        T& ref = *object;
        m_owned.push_back(std::move(object));
        return ref;
    }

    std::vector<std::unique_ptr<ui::Dialog>> m_owned;  // construction order
    std::vector<CDialogProduct*> m_tabs;
    CDialogProduct* m_newProduct = nullptr;
    ui::Dialog* m_serviceAlarm = nullptr;
    ui::Dialog* m_modemConnection = nullptr;
    compare::PageFileComparer m_comparer;
};

}  // namespace app
