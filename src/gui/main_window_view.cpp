#include "gui/main_window_view.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "gui/dialog_view.h"
#include "gui/resource_images.h"
#include "gui/text_conversion.h"

namespace gui {

MainWindowView::MainWindowView(app::MainWindow& window, DialogView* view) : m_window(window) {
    setCentralWidget(view);
    view->setFrame(this);
    setWindowIcon(ResourceImages::applicationIcon());
    setWindowTitle(toQt(window.GetWindowText()));
    const QString about = toQt(app::MainWindow::kAboutMenuText);
    if (!about.isEmpty()) {
        QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
        QAction* action = help->addAction(about);
        action->setMenuRole(QAction::AboutRole);
        connect(action, &QAction::triggered, this, [this] { m_window.SysCommand(app::MainWindow::IDM_ABOUTBOX); });
    }
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    // The dialog decides; when it ends, the front end closes this window.
    event->ignore();
    m_window.Close();
}

}  // namespace gui
