#include "gui/dialog_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <QResizeEvent>

#include "gui/label_view.h"
#include "gui/sound_preview_view.h"
#include "gui/text_conversion.h"
#include "sound/sound_page.h"
#include "ui/template_registry.h"

namespace gui {

bool DialogView::s_focusFromQt = false;

DialogView::DialogView(ui::Dialog& dialog, QWidget* parent)
    : QWidget(parent), m_dialog(dialog), m_units(QApplication::font()) {
    for (ui::Control* c : dialog.GetControls())
        if (auto view = ControlView::create(*c, *this)) m_views.push_back(std::move(view));
    setBuddies();
    if (auto* sounds = dynamic_cast<SoundPage*>(&dialog)) m_soundPreview = new SoundPreviewView(*sounds, dialog, this);
    layoutControls();
    m_observer = m_dialog.Observe([this](ui::Dialog&, ui::DialogChange what) { changed(what); });
    setEnabled(m_dialog.IsWindowEnabled());
}

DialogView::~DialogView() {
    m_dialog.Unobserve(m_observer);
    delete m_soundPreview;  // it observes the page's lists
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
    placeSoundPreview();
    refreshSize();
}

void DialogView::placeSoundPreview() {
    if (!m_soundPreview) return;
    QRect box;
    for (auto& v : m_views)
        if (v->widget()) box |= v->widget()->geometry();
    const int height = qMax(m_units.y(24), m_soundPreview->sizeHint().height());
    m_soundPreview->setGeometry(box.left(), box.bottom() + 1 + m_units.y(4), box.width(), height);
}

namespace {

bool IsField(const ui::Control& c) {
    const ui::Kind k = c.GetKind();
    return (k == ui::Kind::Edit || k == ui::Kind::ComboBox || k == ui::Kind::PushButton || k == ui::Kind::Spin) &&
           !c.HasStyle(ui::Style::MultiLine);
}

// What the user sees of a control: a combo box's template height includes
// its drop-down list.
ui::Rect Visible(const ui::Control& c) {
    ui::Rect r = c.GetRect();
    if (c.GetKind() == ui::Kind::ComboBox) r.h = std::min(r.h, 14);
    return r;
}

bool Contains(const ui::Rect& outer, const ui::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

const ControlView* DialogView::groupOf(const ui::Rect& r) const {
    const ControlView* inner = nullptr;
    for (auto& g : m_views) {
        if (g->control().GetKind() != ui::Kind::GroupBox) continue;
        const ui::Rect gr = g->control().GetRect();
        if (!Contains(gr, r)) continue;
        if (!inner || Contains(inner->control().GetRect(), gr)) inner = g.get();
    }
    return inner;
}

const ControlView* DialogView::fieldOfLabel(const ControlView& label) const {
    // The nearest field to the label's right on its row, inside the label's
    // group box; a label with none there (a unit after its field) takes the
    // nearest to its left.
    const ui::Rect l = label.control().GetRect();
    const ControlView* group = groupOf(l);
    const ControlView* right = nullptr;
    const ControlView* left = nullptr;
    int rightGap = 0, leftGap = 0;
    for (auto& field : m_views) {
        if (!field->widget() || !IsField(field->control())) continue;
        const ui::Rect f = Visible(field->control());
        if (f.y >= l.y + l.h || l.y >= f.y + f.h) continue;  // another row
        if (groupOf(f) != group) continue;
        if (f.x >= l.x + l.w) {
            const int gap = f.x - (l.x + l.w);
            if (!right || gap < rightGap) right = field.get(), rightGap = gap;
        } else if (f.x + f.w <= l.x) {
            const int gap = l.x - (f.x + f.w);
            if (!left || gap < leftGap) left = field.get(), leftGap = gap;
        }
    }
    return right ? right : left;
}

void DialogView::alignLabels() {
    // Templates put a one-line label beside a field for the platform's field
    // height; Qt's fields are taller, so centre such a label on its field.
    for (auto& label : m_views) {
        if (label->control().GetKind() != ui::Kind::StaticText || !label->widget()) continue;
        const ui::Rect l = label->control().GetRect();
        if (l.h >= 14 || label->control().HasStyle(ui::Style::Sunken)) continue;
        const ControlView* field = fieldOfLabel(*label);
        if (!field) continue;
        QRect g = label->widget()->geometry();
        g.moveTop(field->widget()->geometry().center().y() - g.height() / 2);
        label->widget()->setGeometry(g);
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
    if (m_soundPreview) box |= m_soundPreview->geometry();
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
