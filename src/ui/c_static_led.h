#pragma once
#include "ui/control.h"
#include "ui/image_strip.h"

// A status lamp: shows one icon of a shared strip (bitmap 135, 16-pixel icons,
// magenta transparent). State 0 idle, 2 error, 4 connected or transferring,
// 6 working, as the pages use it. Keeps the name the pages know.
class CStaticLED : public ui::Control {
public:
    CStaticLED() : ui::Control(ui::Kind::StatusLed) {}

    void SetState(int index);
    int GetState() const { return m_state; }

    // The strip every LED shares unless told otherwise.
    static ui::ImageStrip DefaultStrip();
    const ui::ImageStrip& GetStrip() const { return m_strip; }
    void SetStrip(ui::ImageStrip strip);

private:
    int m_state = 0;
    ui::ImageStrip m_strip = DefaultStrip();
};
