#include "gui/dialog_units.h"

#include <QFontMetrics>

namespace gui {

DialogUnits::DialogUnits(const QFont& font) {
    QFontMetrics fm(font);
    // The average over the alphabet in both cases, as dialog templates assume.
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = qMax(1, (width / 26 + 1) / 2);
    m_baseY = qMax(1, fm.height());
}

}  // namespace gui
