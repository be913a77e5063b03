#include "gui/dialog_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <QResizeEvent>

#include "gui/label_view.h"
#include "gui/text_conversion.h"
#include "ui/template_registry.h"

namespace gui {

bool DialogView::s_focusFromQt = false;

DialogView::DialogView(ui::Dialog& dialog, QWidget* parent)
    : QWidget(parent), m_dialog(dialog), m_units(QApplication::font()) {
    for (ui::Control* c : dialog.GetControls())
        if (auto view = ControlView::create(*c, *this)) m_views.push_back(std::move(view));
    setBuddies();
    layoutControls();
    m_observer = m_dialog.Observe([this](ui::Dialog&, ui::DialogChange what) { changed(what); });
    setEnabled(m_dialog.IsWindowEnabled());
}

DialogView::~DialogView() {
    m_dialog.Unobserve(m_observer);
    m_views.clear();  // unobserves the controls and deletes their widgets
}

ControlView* DialogView::viewOf(int controlId) const {
    for (auto& v : m_views)
        if (v->id() == controlId) return v.get();
    return nullptr;
}

QWidget* DialogView::widgetOf(int controlId) const {
    ControlView* v = viewOf(controlId);
    return v ? v->widget() : nullptr;
}

void DialogView::setBuddies() {
    // A label's mnemonic moves the focus to the next control in window order
    // that can take it.
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        auto* label = dynamic_cast<LabelView*>(m_views[i].get());
        if (!label || label->control().GetKind() != ui::Kind::StaticText) continue;
        if (label->control().GetWindowText().find('&') == std::string::npos) continue;
        for (std::size_t k = i + 1; k < m_views.size(); ++k) {
            QWidget* w = m_views[k]->widget();
            if (w && w->focusPolicy() != Qt::NoFocus) {
                label->setBuddy(w);
                break;
            }
            if (m_views[k]->control().GetKind() != ui::Kind::StaticText &&
                m_views[k]->control().GetKind() != ui::Kind::GroupBox)
                break;
        }
    }
}

void DialogView::layoutControls() {
    for (auto& v : m_views) v->place(m_units);
    alignLabels();
    refreshSize();
}

void DialogView::alignLabels() {
    // Templates put a one-line label beside a field for the platform's field
    // height; Qt's fields are taller, so centre such a label on its field.
    for (auto& label : m_views) {
        if (label->control().GetKind() != ui::Kind::StaticText || !label->widget()) continue;
        const ui::Rect l = label->control().GetRect();
        if (l.h >= 14 || label->control().HasStyle(ui::Style::Sunken)) continue;
        const int middle = l.y + l.h / 2;
        for (auto& field : m_views) {
            const ui::Kind k = field->control().GetKind();
            if (k != ui::Kind::Edit && k != ui::Kind::ComboBox && k != ui::Kind::PushButton && k != ui::Kind::Spin)
                continue;
            if (!field->widget() || field->control().HasStyle(ui::Style::MultiLine)) continue;
            const ui::Rect f = field->control().GetRect();
            const int fieldHeight = k == ui::Kind::ComboBox ? 14 : f.h;
            if (middle < f.y || middle > f.y + fieldHeight) continue;  // another row
            if (f.x < l.x + l.w && f.x + f.w > l.x) continue;          // overlaps it, not beside it
            QRect g = label->widget()->geometry();
            const QRect fg = field->widget()->geometry();
            g.moveTop(fg.center().y() - g.height() / 2);
            label->widget()->setGeometry(g);
            break;
        }
    }
}

QSize DialogView::contentSize() const {
    ui::Rect area{0, 0, 0, 0};
    if (const ui::DialogTemplate* tpl = ui::TemplateRegistry::Find(m_dialog.GetTemplateId()))
        area = ui::Rect{0, 0, tpl->width, tpl->height};
    if (area.w <= 0 || area.h <= 0) area = m_dialog.GetPlacement();
    QSize size(m_units.x(area.w), m_units.y(area.h));
    QRect box;
    for (auto& v : m_views)
        if (v->widget()) box |= v->widget()->geometry();
    if (!box.isEmpty()) size = size.expandedTo(QSize(box.right() + 1 + m_units.x(4), box.bottom() + 1 + m_units.y(4)));
    return size;
}

void DialogView::refreshSize() {
    const QSize size = contentSize();
    if (!m_frame && m_dialog.GetParent())
        setFixedSize(size);
    else
        setMinimumSize(size);
    updateGeometry();
    stretchFillers();
}

void DialogView::stretchFillers() {
    const ui::DialogTemplate* tpl = ui::TemplateRegistry::Find(m_dialog.GetTemplateId());
    if (!tpl) return;
    for (auto& v : m_views) {
        if (!v->fillsDialog() || !v->widget()) continue;
        const ui::Rect r = v->control().GetRect();
        QRect g = v->widget()->geometry();
        const int right = m_units.x(qMax(0, tpl->width - r.x - r.w));
        const int bottom = m_units.y(qMax(0, tpl->height - r.y - r.h));
        QSize wanted(width() - g.x() - right, height() - g.y() - bottom);
        g.setSize(wanted.expandedTo(v->leastSize(m_units)));
        v->widget()->setGeometry(g);
    }
}

void DialogView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    stretchFillers();
}

void DialogView::changed(ui::DialogChange what) {
    QWidget* target = m_frame ? m_frame : this;
    switch (what) {
        case ui::DialogChange::Caption:
            if (m_frame) m_frame->setWindowTitle(toQt(m_dialog.GetWindowText()));
            break;
        case ui::DialogChange::Visible:
            if (m_frame && m_dialog.IsWindowVisible() && !m_frame->isVisible()) m_frame->resize(m_frame->sizeHint());
            target->setVisible(m_dialog.IsWindowVisible());
            if (m_frame && m_dialog.IsWindowVisible() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
                m_frame->raise();
                m_frame->activateWindow();
            }
            break;
        case ui::DialogChange::Enabled:
            // The view, not its frame: a disabled frame would disable the
            // windows it owns too (a page's child dialog shown over it).
            setEnabled(m_dialog.IsWindowEnabled());
            break;
        case ui::DialogChange::Focus:
            if (!s_focusFromQt && m_dialog.GetFocus())
                if (QWidget* w = widgetOf(m_dialog.GetFocus()->GetDlgCtrlID())) w->setFocus(Qt::OtherFocusReason);
            break;
        case ui::DialogChange::Geometry: layoutControls(); break;
        case ui::DialogChange::Controls: {
            const auto& live = m_dialog.GetControls();
            std::erase_if(m_views, [&](std::unique_ptr<ControlView>& v) {
                if (std::find(live.begin(), live.end(), &v->control()) != live.end()) return false;
                v->detach();  // the control is going; do not touch it again
                return true;
            });
            break;
        }
        case ui::DialogChange::Ended: break;
    }
}

}  // namespace gui
