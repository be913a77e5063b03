/*
 * Keeps the position within [lower, upper] and sends Range and Position notices only on change;
 * the position setters return the previous position.
 */
#include "ui/progress_bar.h"

#include <algorithm>

namespace ui {

void ProgressBar::SetRange(int lower, int upper) {
    // An inverted range collapses to lower, and the position is then clamped into the new range.
    upper = std::max(upper, lower);
    if (lower == m_lower && upper == m_upper) return;
    m_lower = lower;
    m_upper = upper;
    Changed(Change::Range);
    Move(std::clamp(m_pos, m_lower, m_upper));
}

void ProgressBar::Move(int pos) {
    if (pos == m_pos) return;
    m_pos = pos;
    Changed(Change::Position);
}

int ProgressBar::SetPos(int pos) {
    int old = m_pos;
    Move(std::clamp(pos, m_lower, m_upper));
    return old;
}

int ProgressBar::OffsetPos(int delta) {
    int old = m_pos;
    // Summed in long long so a large delta cannot overflow before clamping.
    long long target = static_cast<long long>(m_pos) + delta;
    Move(static_cast<int>(std::clamp<long long>(target, m_lower, m_upper)));
    return old;
}

int ProgressBar::SetStep(int step) {
    int old = m_step;
    m_step = step;
    return old;
}

int ProgressBar::StepIt() {
    int old = m_pos;
    long long target = static_cast<long long>(m_pos) + m_step;
    // Stepping past either end wraps to the other: range 0..100, step 10, at 95 gives 105, so 0.
    if (target > m_upper)
        target = m_lower;
    else if (target < m_lower)
        target = m_upper;
    Move(static_cast<int>(target));
    return old;
}

}  // namespace ui
