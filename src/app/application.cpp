#include "app/application.h"

#include "app/main_window.h"
#include "app/page_set.h"

namespace app {

bool Application::InitInstance() {
    MainWindow window(m_pages.Tabs());  // records itself as the program's main window
    window.DoModal();
    return false;
}

}  // namespace app
