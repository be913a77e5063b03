#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "framework/dialog_product.h"

namespace app {

// Every page object and the dialogs pages open on their own. They are built
// before the main window and live for the whole run; constructing them makes
// no window and touches no device. Destroyed in the reverse order of
// construction.
class PageSet {
public:
    static constexpr int kTabCount = 11;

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
    template <class T, class... Args>
    T& Make(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *object;
        m_owned.push_back(std::move(object));
        return ref;
    }
    template <class T, class... Args>
    void AddTab(Args&&... args) {
        m_tabs.push_back(&Make<T>(std::forward<Args>(args)...));
    }

    std::vector<std::unique_ptr<ui::Dialog>> m_owned;  // construction order
    std::vector<CDialogProduct*> m_tabs;
    CDialogProduct* m_newProduct = nullptr;
    ui::Dialog* m_serviceAlarm = nullptr;
    ui::Dialog* m_modemConnection = nullptr;
};

}  // namespace app
