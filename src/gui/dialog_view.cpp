/*
 * Shows one ui::Dialog as a Qt widget. It builds a ControlView for each control that has one and
 * links label mnemonics to their fields. A SoundPage dialog also gets a sound preview. Layout
 * places each control in dialog units, centres one-line labels on their fields, puts the preview
 * under everything, then sets the size and stretches fill-the-dialog widgets. The dialog's changes
 * reach changed() through an observer. When m_frame is set, that window is titled, shown and
 * raised in place of the view.
 */
#include "gui/dialog_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <algorithm>
#include <QResizeEvent>

#include "gui/label_view.h"
#include "gui/sound_preview_view.h"
#include "gui/text_conversion.h"
#include "sound/sound_page.h"
#include "ui/label_rule.h"
#include "ui/template_registry.h"

namespace gui {

// Checked in changed(): while it is set, a model Focus change moves no widget's focus.
bool DialogView::s_focusFromQt = false;

DialogView::DialogView(ui::Dialog& dialog, QWidget* parent)
    : QWidget(parent), m_dialog(dialog), m_units(QApplication::font()) {
    for (ui::Control* c : dialog.GetControls())
        if (auto view = ControlView::create(*c, *this)) m_views.push_back(std::move(view));
    setBuddies();
    // The preview is made after the control views, because placeSoundPreview places it below their
    // widgets.
    if (auto* sounds = dynamic_cast<SoundPage*>(&dialog)) m_soundPreview = new SoundPreviewView(*sounds, dialog, this);
    layoutControls();
    // The observer is attached after the first layout, so changes are handled only once the views
    // exist.
    m_observer = m_dialog.Observe([this](ui::Dialog&, ui::DialogChange what) { changed(what); });
    setEnabled(m_dialog.IsWindowEnabled());
}

DialogView::~DialogView() {
    // The dialog is unobserved first, and the preview is deleted before the views so it stops
    // observing the page's lists while they still exist.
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
    // A label's mnemonic moves the focus to the control it names.
    const auto& controls = m_dialog.GetControls();
    const std::vector<ui::LabelRule::Item> items = ui::LabelRule::Items(controls);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Only a text with '&' has a mnemonic to link.
        if (controls[i]->GetWindowText().find('&') == std::string::npos) continue;
        // LabelRule says which control text i names; when it names none, there is no buddy.
        const auto named = ui::LabelRule::ControlOf(items, i);
        auto* label = dynamic_cast<LabelView*>(viewOfControl(*controls[i]));
        QWidget* buddy = named ? widgetOf(*controls[*named]) : nullptr;
        // A buddy is set only for a label view and a widget that can take focus.
        if (label && buddy && buddy->focusPolicy() != Qt::NoFocus) label->setBuddy(buddy);
    }
}

ControlView* DialogView::viewOfControl(const ui::Control& control) const {
    for (auto& v : m_views)
        if (&v->control() == &control) return v.get();
    return nullptr;
}

QWidget* DialogView::widgetOf(const ui::Control& control) const {
    ControlView* v = viewOfControl(control);
    return v ? v->widget() : nullptr;
}

namespace {

// A control whose Qt height differs from its template's: what a label beside
// it is centred on.
bool IsField(const ui::Control& c) {
    const ui::Kind k = c.GetKind();
    // Multi-line edits are excluded, so they are never the field a label is centred on.
    return (k == ui::Kind::Edit || k == ui::Kind::ComboBox || k == ui::Kind::PushButton || k == ui::Kind::Spin) &&
           !c.HasStyle(ui::Style::MultiLine);
}

}  // namespace

void DialogView::layoutControls() {
    // Order matters: labels are aligned after their fields are placed, the preview goes below all
    // of them, and the size is computed last from every geometry.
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
    // The preview is at least 24 dialog units tall, or its size hint if that is taller.
    const int height = qMax(m_units.y(24), m_soundPreview->sizeHint().height());
    // The preview spans the controls' width, 4 units below the lowest one. For example, with a
    // bottom at 300 px and a base y of 16, y(4) is (64+4)/8 = 8, so its top is 309.
    m_soundPreview->setGeometry(box.left(), box.bottom() + 1 + m_units.y(4), box.width(), height);
}

void DialogView::alignLabels() {
    // Templates put a one-line text beside a field for the platform's field
    // height; Qt's fields are taller, so such a text is centred on its field:
    // the one it names (ui::LabelRule), else the one it follows in window
    // order (a unit after its value). A text above its field stays where the
    // template put it.
    const auto& controls = m_dialog.GetControls();
    const std::vector<ui::LabelRule::Item> items = ui::LabelRule::Items(controls);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ui::Control& text = *controls[i];
        // Sunken texts are skipped, and so are texts tall enough to wrap (kWrapHeight or more).
        if (text.GetKind() != ui::Kind::StaticText || text.HasStyle(ui::Style::Sunken) ||
            text.GetRect().h >= LabelView::kWrapHeight)
            continue;
        QWidget* label = widgetOf(text);
        if (!label) continue;
        QRect g = label->geometry();
        const auto named = ui::LabelRule::ControlOf(items, i);
        QWidget* field = nullptr;
        // The candidates, in order, are the control the text names and then the control just
        // before it.
        for (const ui::Control* c : {named ? controls[*named] : nullptr, i > 0 ? controls[i - 1] : nullptr}) {
            QWidget* w = c && IsField(*c) ? widgetOf(*c) : nullptr;
            // A field counts only if it overlaps the text vertically, so a text above its field
            // keeps its place.
            if (w && g.bottom() >= w->geometry().top() && w->geometry().bottom() >= g.top()) {
                field = w;
                break;
            }
        }
        if (!field) continue;
        const QRect f = field->geometry();
        // For example, a 13 px label beside a field from 100 to 123 px (centre 111) gets its top
        // at 111 - 6 = 105.
        g.moveTop(f.center().y() - g.height() / 2);
        label->setGeometry(g);
    }
}

QSize DialogView::contentSize() const {
    ui::Rect area{0, 0, 0, 0};
    // The template's size comes first, and the dialog's placement is used when the template gives
    // none.
    if (const ui::DialogTemplate* tpl = ui::TemplateRegistry::Find(m_dialog.GetTemplateId()))
        area = ui::Rect{0, 0, tpl->width, tpl->height};
    if (area.w <= 0 || area.h <= 0) area = m_dialog.GetPlacement();
    QSize size(m_units.x(area.w), m_units.y(area.h));
    QRect box;
    for (auto& v : m_views)
        if (v->widget()) box |= v->widget()->geometry();
    if (m_soundPreview) box |= m_soundPreview->geometry();
    // The size grows to hold every widget plus a 4-unit margin on the right and bottom.
    if (!box.isEmpty()) size = size.expandedTo(QSize(box.right() + 1 + m_units.x(4), box.bottom() + 1 + m_units.y(4)));
    return size;
}

void DialogView::refreshSize() {
    // Fillers first: a tab control grows to hold its pages, and the size
    // needed counts it grown.
    stretchFillers();
    const QSize size = contentSize();
    // A child dialog with no frame gets a fixed size. A framed or top-level one gets only a
    // minimum, so it can grow.
    if (!m_frame && m_dialog.GetParent())
        setFixedSize(size);
    else
        setMinimumSize(size);
    updateGeometry();
    // Stretched again because the size just set can change width() and height(), which the fillers
    // follow.
    stretchFillers();
}

void DialogView::stretchFillers() {
    const ui::DialogTemplate* tpl = ui::TemplateRegistry::Find(m_dialog.GetTemplateId());
    if (!tpl) return;
    for (auto& v : m_views) {
        if (!v->fillsDialog() || !v->widget()) continue;
        const ui::Rect r = v->control().GetRect();
        QRect g = v->widget()->geometry();
        // Fillers keep the template's right and bottom gaps. For example, a template 300 wide with
        // a control at x 10, width 280, leaves 10 units, which is (70+2)/4 = 18 px at a base x of
        // 7.
        const int right = m_units.x(qMax(0, tpl->width - r.x - r.w));
        const int bottom = m_units.y(qMax(0, tpl->height - r.y - r.h));
        QSize wanted(width() - g.x() - right, height() - g.y() - bottom);
        // A filler never gets smaller than its least size.
        g.setSize(wanted.expandedTo(v->leastSize(m_units)));
        v->widget()->setGeometry(g);
    }
}

void DialogView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each resize re-stretches the fillers to the new size.
    stretchFillers();
}

void DialogView::changed(ui::DialogChange what) {
    QWidget* target = m_frame ? m_frame : this;
    switch (what) {
        case ui::DialogChange::Caption:
            if (m_frame) m_frame->setWindowTitle(toQt(m_dialog.GetWindowText()));
            break;
        case ui::DialogChange::Visible:
            // A frame that is hidden and about to show is first sized to its hint.
            if (m_frame && m_dialog.IsWindowVisible() && !m_frame->isVisible()) m_frame->resize(m_frame->sizeHint());
            target->setVisible(m_dialog.IsWindowVisible());
            // Raising and activating are skipped on the offscreen platform.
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
            // Focus moves only to a control that has a widget.
            if (!s_focusFromQt && m_dialog.GetFocus())
                if (QWidget* w = widgetOf(m_dialog.GetFocus()->GetDlgCtrlID())) w->setFocus(Qt::OtherFocusReason);
            break;
        case ui::DialogChange::Geometry: layoutControls(); break;
        case ui::DialogChange::Controls: {
            const auto& live = m_dialog.GetControls();
            // Views whose control is no longer in the dialog are dropped. detach() first keeps
            // their destructor from unobserving a control being destroyed.
            std::erase_if(m_views, [&](std::unique_ptr<ControlView>& v) {
                if (std::find(live.begin(), live.end(), &v->control()) != live.end()) return false;
                v->detach();  // the control is going; do not touch it again
                return true;
            });
            break;
        }
        // An ended dialog needs nothing from the view here.
        case ui::DialogChange::Ended: break;
    }
}

}  // namespace gui
