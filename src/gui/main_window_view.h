#pragma once
#include <QMainWindow>

#include "app/main_window.h"

namespace gui {

class DialogView;
class ProtocolMonitorWindow;

// The program's window: the main window dialog (its tab control and pages)
// as the central widget, with a Help menu holding the protocol monitor and
// the About entry.
class MainWindowView : public QMainWindow {
public:
    MainWindowView(app::MainWindow& window, DialogView* view);

    // Help > "Protocol monitor".
    void ShowProtocolMonitor();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    app::MainWindow& m_window;
    ProtocolMonitorWindow* m_monitor = nullptr;  // a child window, made when first asked for
};

}  // namespace gui
