#pragma once
#include "ui/control.h"

namespace ui {

// A titled frame around related controls.
class GroupBox : public Control {
public:
    GroupBox() : Control(Kind::GroupBox) {}
};

}  // namespace ui
