#pragma once
#include <QFont>
#include <QRect>

#include "ui/ui_types.h"

namespace gui {

// Dialog units of a font: x in quarters of its average character width, y in
// eighths of its height, so templates follow the system font and DPI.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const { return (units * m_baseX + 2) / 4; }
    int y(int units) const { return (units * m_baseY + 4) / 8; }
    QRect rect(const ui::Rect& r) const { return QRect(x(r.x), y(r.y), x(r.w), y(r.h)); }
    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }

private:
    int m_baseX;
    int m_baseY;
};

}  // namespace gui
