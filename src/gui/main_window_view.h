#pragma once
#include <QMainWindow>

#include "app/main_window.h"

namespace gui {

class DialogView;

// The program's window: the main window dialog (its tab control and pages)
// as the central widget, with a Help menu holding the About entry.
class MainWindowView : public QMainWindow {
public:
    MainWindowView(app::MainWindow& window, DialogView* view);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    app::MainWindow& m_window;
};

}  // namespace gui
