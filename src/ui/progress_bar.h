#pragma once
#include "ui/control.h"

namespace ui {

// A progress bar with the platform's arithmetic: the position is kept inside
// the range, and StepIt past the upper end starts over from the lower end.
class ProgressBar : public Control {
public:
    ProgressBar() : Control(Kind::ProgressBar) {}

    void SetRange(int lower, int upper);  // upper below lower is taken as equal
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    int SetPos(int pos);  // clamped; returns the previous position
    int GetPos() const { return m_pos; }
    int OffsetPos(int delta);  // clamped; returns the previous position
    int SetStep(int step);     // returns the previous step
    int GetStep() const { return m_step; }
    int StepIt();              // returns the previous position

private:
    void Move(int pos);

    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    int m_step = 10;
};

}  // namespace ui
