/*
 * Stores the lamp's icon index or image strip and notifies observers only when the new value
 * differs from the old.
 */
#include "ui/c_static_led.h"

#include "ui/text.h"

void CStaticLED::SetState(int index) {
    if (index == m_state) return;
    m_state = index;
    Changed(ui::Change::State);
}

ui::ImageStrip CStaticLED::DefaultStrip() { return ui::ImageStrip{ui::BitmapName(135), 16, 16, 0xFF00FF}; }

void CStaticLED::SetStrip(ui::ImageStrip strip) {
    if (strip == m_strip) return;
    m_strip = std::move(strip);
    Changed(ui::Change::Image);
}
