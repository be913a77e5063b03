/*
 * Keeps a spin position inside a range given in either order, reporting changes through Changed
 * and echoing the position into the buddy's text. Clamp and Step compute in long long so pos +
 * delta and hi - lo + 1 cannot overflow int.
 */
#include "ui/spin.h"

#include <algorithm>
#include <string>

#include "ui/dialog.h"

namespace ui {

void Spin::SetRange(int lower, int upper) {
    if (lower == m_lower && upper == m_upper) return;
    m_lower = lower;
    m_upper = upper;
    Changed(Change::Range);
    // The current position is re-clamped against the new range, e.g. 80 in 0..50 becomes 50.
    SetPos(m_pos);
}

int Spin::Clamp(long long pos) const {
    long long lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    return static_cast<int>(std::clamp(pos, lo, hi));
}

int Spin::SetPos(int pos) {
    int old = m_pos;
    int p = Clamp(pos);
    if (p != m_pos) {
        m_pos = p;
        Changed(Change::Position);
        if (m_buddy != 0 && GetParent())
            if (Control* buddy = GetParent()->GetDlgItem(m_buddy)) buddy->SetWindowText(std::to_string(m_pos));
    }
    return old;
}

int Spin::DeltaFor(bool up) const {
    int d = up ? 1 : -1;
    return m_lower > m_upper ? -d : d;
}

void Spin::Step(int delta) {
    long long lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
    long long target = static_cast<long long>(m_pos) + delta;
    if (HasStyle(Style::Wrap) && hi > lo) {
        long long span = hi - lo + 1;
        // The double modulo handles negatives: with 0..9, position 0 and delta -1, the target is
        // -1, which becomes ((-1 % 10) + 10) % 10 = 9.
        target = lo + (((target - lo) % span) + span) % span;
    }
    SetPos(Clamp(target));
}

}  // namespace ui
