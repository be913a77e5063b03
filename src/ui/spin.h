#pragma once
#include "ui/control.h"

namespace ui {

// An up-down control. A press of an arrow reaches the dialog first as
// Notify::SpinDelta with the step it reports (+1 for up with the default
// range); the position then moves by that step, kept in the range (or
// wrapping with Style::Wrap). With a buddy the buddy's text shows the position.
class Spin : public Control {
public:
    Spin() : Control(Kind::Spin) {}

    void SetRange(int lower, int upper);  // either order, as the platform allows
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    int SetPos(int pos);                  // kept in the range; returns the previous position
    int GetPos() const { return m_pos; }
    void SetBuddy(int controlId) { m_buddy = controlId; }  // 0: none
    int GetBuddy() const { return m_buddy; }

    // The step an arrow press reports: +1 up (or right), -1 down, reversed
    // when the range runs downwards.
    int DeltaFor(bool up) const;
    // Moves the position by `delta` as a press does (after the notification).
    void Step(int delta);

private:
    int Clamp(long long pos) const;

    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_buddy = 0;
};

}  // namespace ui
