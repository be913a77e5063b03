/*
 * Makes the main window dialog's view the central widget of a QMainWindow. A Help menu gets a
 * protocol monitor entry and, when the About text is not empty, an About entry that sends
 * IDM_ABOUTBOX to the model. Closing the window is left to the model's Close.
 */
#include "gui/main_window_view.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "gui/dialog_view.h"
#include "gui/protocol_monitor_window.h"
#include "gui/resource_images.h"
#include "gui/text_conversion.h"

namespace gui {

MainWindowView::MainWindowView(app::MainWindow& window, DialogView* view) : m_window(window) {
    setCentralWidget(view);
    view->setFrame(this);
    setWindowIcon(ResourceImages::applicationIcon());
    setWindowTitle(toQt(window.GetWindowText()));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&Protocol monitor")), &QAction::triggered, this,
            [this] { ShowProtocolMonitor(); });
    const QString about = toQt(app::MainWindow::kAboutMenuText);
    if (!about.isEmpty()) {
        help->addSeparator();
        QAction* action = help->addAction(about);
        // AboutRole lets Qt move the entry into the platform's application menu where there is
        // one.
        action->setMenuRole(QAction::AboutRole);
        connect(action, &QAction::triggered, this, [this] { m_window.SysCommand(app::MainWindow::IDM_ABOUTBOX); });
    }
}

void MainWindowView::ShowProtocolMonitor() {
    // One monitor for the program's life; closing it only hides it.
    if (!m_monitor) m_monitor = new ProtocolMonitorWindow(this);
    m_monitor->show();
    m_monitor->raise();
    m_monitor->activateWindow();
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    // The dialog decides; when it ends, the front end closes this window.
    event->ignore();
    m_window.Close();
}

}  // namespace gui
