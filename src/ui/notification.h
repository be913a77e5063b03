#pragma once
#include "ui/ui_types.h"

namespace ui {

class Control;

// What a control tells its dialog (the platform's command and notify codes).
struct Notification {
    int id = 0;                  // control id
    Notify code = Notify::Clicked;
    Control* control = nullptr;  // the control, for classes that need more than the id
    int item = -1;               // list view row where one is concerned
    int delta = 0;               // spin step
};

}  // namespace ui
