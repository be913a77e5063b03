#pragma once
// What makes a rendered dialog look untidy: fields on top of each other,
// controls across a group's frame, texts cut off, labels without their
// control.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <string>
#include <vector>

#include "gui/dialog_view.h"
#include "ui/label_rule.h"

namespace guitest {

struct Placed {
    QString what;
    QRect rect;
    QWidget* widget;
};

inline QString Describe(const gui::ControlView& v) {
    return QStringLiteral("%1 \"%2\"")
        .arg(v.control().GetDlgCtrlID())
        .arg(QString::fromLatin1(v.control().GetWindowText().c_str()));
}

// What a push button needs to show its text whole: the text and the style's
// margins and frame, without the width the style would like a button to
// have at least (Fusion's 80 pixels, which a short "Apply" does not need).
inline QSize PushButtonTextSize(const QPushButton& button) {
    const QStyle* style = button.style();
    const int text = button.fontMetrics().horizontalAdvance(QString(button.text()).remove(QLatin1Char('&')));
    const int sides = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                      2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return QSize(text + sides, button.sizeHint().height());
}

// Layout faults of one dialog, one line each.
inline std::vector<std::string> LayoutFaults(const gui::DialogView& view) {
    std::vector<Placed> groups, others;
    for (const auto& v : view.views()) {
        QWidget* w = v->widget();
        if (!w || !w->isVisibleTo(const_cast<gui::DialogView*>(&view))) continue;
        (qobject_cast<QGroupBox*>(w) ? groups : others).push_back({Describe(*v), w->geometry(), w});
    }
    std::vector<std::string> faults;
    auto fault = [&](const QString& text) { faults.push_back(text.toStdString()); };
    const QRect area(QPoint(0, 0), view.size());
    for (std::size_t i = 0; i < others.size(); ++i) {
        const Placed& a = others[i];
        if (!area.contains(a.rect)) fault(a.what + " leaves the dialog");
        for (std::size_t k = i + 1; k < others.size(); ++k)
            if (a.rect.intersects(others[k].rect)) fault(a.what + " overlaps " + others[k].what);
        for (const Placed& g : groups)
            if (g.rect.intersects(a.rect) && !g.rect.contains(a.rect)) fault(a.what + " crosses the frame of " + g.what);
        // One-line texts must fit (a pixel of rounding allowed).
        QSize needed;
        if (auto* label = qobject_cast<QLabel*>(a.widget); label && !label->text().isEmpty() && !label->wordWrap())
            needed = label->sizeHint();
        if (auto* button = qobject_cast<QPushButton*>(a.widget))
            needed = PushButtonTextSize(*button);
        else if (auto* other = qobject_cast<QAbstractButton*>(a.widget))
            needed = other->sizeHint();
        if (needed.isValid() && needed.width() > a.rect.width() + 1)
            fault(a.what + QStringLiteral(" is cut off: %1 of %2 pixels").arg(a.rect.width()).arg(needed.width()));
    }
    for (const Placed& g : groups) {
        auto* box = qobject_cast<QGroupBox*>(g.widget);
        if (box->fontMetrics().horizontalAdvance(box->title()) + 16 > g.rect.width()) fault(g.what + " title is cut off");
        for (const Placed& h : groups)
            if (&g != &h && g.rect.intersects(h.rect) && !g.rect.contains(h.rect) && !h.rect.contains(g.rect))
                fault(g.what + " overlaps " + h.what);
    }
    // A text that reads as a label (a mnemonic, or a colon at its end) names a
    // control by the label rule.
    const auto& controls = view.dialog().GetControls();
    const std::vector<ui::LabelRule::Item> items = ui::LabelRule::Items(controls);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ui::Control& c = *controls[i];
        if (c.GetKind() != ui::Kind::StaticText || c.GetDlgCtrlID() != ui::IDC_STATIC) continue;
        std::string text = c.GetWindowText();
        const bool mnemonic = text.find('&') != std::string::npos && text.find("&&") == std::string::npos;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if ((mnemonic || (!text.empty() && text.back() == ':')) && !ui::LabelRule::ControlOf(items, i))
            fault(QStringLiteral("label \"%1\" names no control (the next in window order)")
                      .arg(QString::fromLatin1(c.GetWindowText().c_str())));
    }
    return faults;
}

}  // namespace guitest
