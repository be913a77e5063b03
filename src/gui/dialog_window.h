#pragma once
#include <QDialog>

#include "ui/dialog.h"

namespace gui {

class DialogView;

// The window of a top-level dialog (About box, connection dialogs). Closing
// it is the model's decision: the close box goes to Dialog::Close.
class DialogWindow : public QDialog {
public:
    DialogWindow(ui::Dialog& dialog, DialogView* view, QWidget* parent);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ui::Dialog& m_dialog;
};

}  // namespace gui
