#pragma once
#include <QGroupBox>

#include "gui/control_view.h"

namespace gui {

// A group box: a frame with a title beside the controls it surrounds (not
// their parent), kept below them and out of the way of their mouse input.
class GroupBoxView : public ControlView {
public:
    GroupBoxView(ui::Control& control, DialogView& dialog);

protected:
    void sync(ui::Change what, int index) override;

private:
    QGroupBox* m_box;
};

}  // namespace gui
