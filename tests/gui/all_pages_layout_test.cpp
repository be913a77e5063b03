// Every tab of the main window and every registered dialog rendered offscreen
// and checked for layout faults: the tabs come from the product table (through
// the page set), each again after a read from its virtual twin (the texts a
// device puts in), the dialogs from the template registry, so a new product or
// dialog is checked without a test of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <set>
#include <string>

#include "app/main_window.h"
#include "app/page_set.h"
#include "framework/dialog_p_vk.h"
#include "products/product_table.h"
#include "sim/virtual_device.h"
#include "gui/qt_front_end.h"
#include "ui/message_box_request.h"
#include "layout_faults.h"
#include "support/temp_dir.h"
#include "ui/template_registry.h"

namespace {

void ExpectTidy(gui::QtFrontEnd& frontEnd, const ui::Dialog& dialog, const std::string& name) {
    gui::DialogView* view = frontEnd.viewOf(dialog);
    ASSERT_TRUE(view) << name;
    for (const std::string& f : guitest::LayoutFaults(*view)) ADD_FAILURE() << name << ": " << f;
}

// A page in its tab: all of it inside the main window.
void ExpectWhollyShown(gui::QtFrontEnd& frontEnd, const ui::Dialog& page, const ui::Dialog& window,
                       const std::string& name) {
    gui::DialogView* view = frontEnd.viewOf(page);
    QWidget* frame = frontEnd.windowOf(window);
    ASSERT_TRUE(view && frame) << name;
    const QRect shown(view->mapTo(frame, QPoint(0, 0)), view->size());
    EXPECT_TRUE(frame->rect().contains(shown))
        << name << " is cut off by the main window: " << shown.right() << "," << shown.bottom() << " in "
        << frame->width() << "x" << frame->height();
}

// The page's Read against its product's twin; false when it has none.
bool ReadFromTwin(CDialogProduct& page) {
    auto* device = dynamic_cast<CDialogP_VK*>(&page);
    const products::ProductEntry* product = nullptr;
    for (const auto& entry : products::ProductTable::all())
        if (entry.pageName == page.GetProductName()) product = &entry;
    if (!device || !product || !product->makeTwin) return false;
    sim::VirtualDevice twin(std::shared_ptr<sim::Product>(product->makeTwin()));
    twin.start();
    CDialogP_VK::SetPortOverride(twin.portPath());
    device->ReadProduct();
    CDialogP_VK::SetPortOverride(std::nullopt);
    EXPECT_GT(twin.stats().framesHeard, 0u) << page.GetProductName() << " read nothing";
    QCoreApplication::processEvents();
    return true;
}

TEST(AllPagesLayout, EveryTabAndEveryDialogIsTidy) {
    testsupport::ScopedConfigHome config;
    gui::QtFrontEnd frontEnd;
    // A read's questions are answered yes; its messages are only looked at.
    frontEnd.setMessageBoxAnswerer([](QMessageBox&, const ui::MessageBoxRequest& request) {
        return request.Affirmative();
    });
    ui::FrontEnd::install(&frontEnd);
    {
        app::PageSet pages;
        std::set<int> tabTemplates;
        {
            app::MainWindow window(pages.Tabs());
            window.Create();
            window.ShowWindow(true);
            ExpectTidy(frontEnd, window, "the main window");
            for (int i = 0; i < static_cast<int>(pages.Tabs().size()); ++i) {
                CDialogProduct& page = *pages.Tabs()[i];
                tabTemplates.insert(page.GetTemplateId());
                window.SelectItem(app::MainWindow::IDC_TAB, i);
                QCoreApplication::processEvents();
                ExpectTidy(frontEnd, page, "tab " + page.GetProductName());
                ExpectWhollyShown(frontEnd, page, window, "tab " + page.GetProductName());
                if (ReadFromTwin(page)) ExpectTidy(frontEnd, page, "tab " + page.GetProductName() + " after a read");
            }
            window.DestroyWindow();
        }
        int dialogs = 0;
        for (const ui::DialogTemplate* tpl : ui::TemplateRegistry::All()) {
            if (tpl->id == app::MainWindow::kTemplateId || tabTemplates.count(tpl->id) || tpl->controls.empty()) continue;
            ui::Dialog dialog(tpl->id);
            dialog.Create();
            dialog.ShowWindow(true);
            ExpectTidy(frontEnd, dialog, "dialog " + std::to_string(tpl->id) + " \"" + tpl->caption + "\"");
            dialog.DestroyWindow();
            ++dialogs;
        }
        // The page without a tab, the About box, the product picture, the
        // pages' own dialogs.
        EXPECT_GE(dialogs, 4);
    }
    ui::FrontEnd::install(nullptr);
}

}  // namespace
