#pragma once
#include "ui/control.h"
#include "ui/image_strip.h"

// A status lamp: shows one icon of a shared strip (bitmap 135, 16-pixel icons,
// magenta transparent). Keeps the name the pages know.
class CStaticLED : public ui::Control {
public:
    // The icons of the shared strip, as every page uses them. A lamp beside a
    // part of a page (the Corno's SMS button) says whether that part is set.
    enum State : int {
        kIdle = 0,
        kError = 2,
        kNotSet = 3,
        kConnected = 4,  // connected or transferring
        kSet = 4,
        kUnknown = 5,
        kWorking = 6,
    };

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
