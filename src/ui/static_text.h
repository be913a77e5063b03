#pragma once
#include "ui/control.h"

namespace ui {

// A label or a status line.
class StaticText : public Control {
public:
    StaticText() : Control(Kind::StaticText) {}
};

}  // namespace ui
