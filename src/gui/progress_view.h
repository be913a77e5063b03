#pragma once
#include <QProgressBar>

#include "gui/control_view.h"

namespace gui {

// A progress bar without a percentage text.
class ProgressView : public ControlView {
public:
    ProgressView(ui::Control& control, DialogView& dialog);

protected:
    void sync(ui::Change what, int index) override;

private:
    QProgressBar* m_bar;
};

}  // namespace gui
