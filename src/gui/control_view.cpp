/*
 * Binds one ui::Control to a Qt widget. create picks the subclass for the control's kind. The
 * constructor observes the control, and each model change reaches the virtual sync with m_updating
 * set. A subclass creates its widget and hands it to setWidget, which tags it with the control id,
 * sets its focus policy and shows the whole model state through syncAll. The base sync handles the
 * enabled state, visibility, geometry and boldness; subclasses override it for their own content.
 */
#include "gui/control_view.h"

#include "gui/button_view.h"
#include "gui/combo_box_view.h"
#include "gui/dialog_units.h"
#include "gui/dialog_view.h"
#include "gui/edit_view.h"
#include "gui/group_box_view.h"
#include "gui/label_view.h"
#include "gui/list_view_view.h"
#include "gui/progress_view.h"
#include "gui/spin_view.h"
#include "gui/tab_view.h"
#include "ui/dialog.h"

namespace gui {

ControlView::ControlView(ui::Control& control, DialogView& dialog) : m_control(control), m_dialog(dialog) {
    // Changes that arrive before setWidget are ignored, because there is no widget yet and
    // setWidget shows the whole state anyway. m_updating marks the widget writes so they are not
    // taken for user input.
    m_observer = m_control.Observe([this](ui::Control&, ui::Change what, int index) {
        if (!m_widget) return;
        m_updating = true;
        sync(what, index);
        m_updating = false;
    });
}

ControlView::~ControlView() {
    // Zero means detach() was called because the control is being destroyed, so it is not
    // unobserved.
    if (m_observer) m_control.Unobserve(m_observer);
    // The QPointer is null when Qt has already deleted the widget with its parent; deleting null
    // does nothing.
    delete m_widget.data();
}

std::unique_ptr<ControlView> ControlView::create(ui::Control& control, DialogView& dialog) {
    switch (control.GetKind()) {
        case ui::Kind::StaticText:
        case ui::Kind::Picture:
        case ui::Kind::StatusLed: return std::make_unique<LabelView>(control, dialog);
        case ui::Kind::GroupBox: return std::make_unique<GroupBoxView>(control, dialog);
        case ui::Kind::PushButton:
        case ui::Kind::CheckBox:
        case ui::Kind::RadioButton: return std::make_unique<ButtonView>(control, dialog);
        case ui::Kind::Edit: return std::make_unique<EditView>(control, dialog);
        case ui::Kind::ComboBox: return std::make_unique<ComboBoxView>(control, dialog);
        case ui::Kind::ListView: return std::make_unique<ListViewView>(control, dialog);
        case ui::Kind::ProgressBar: return std::make_unique<ProgressView>(control, dialog);
        case ui::Kind::Spin: return std::make_unique<SpinView>(control, dialog);
        case ui::Kind::TabControl: return std::make_unique<TabView>(control, dialog);
    }
    // A kind that is not listed gets no view, and the caller skips it.
    return nullptr;
}

ui::Dialog& ControlView::dialog() const { return m_dialog.dialog(); }

void ControlView::setWidget(QWidget* widget) {
    m_widget = widget;
    // The control id goes on the widget under DialogView::kControlProperty.
    widget->setProperty(DialogView::kControlProperty, m_control.GetDlgCtrlID());
    // A widget that never takes focus stays that way. Any other widget takes Tab focus only when
    // the control is a tab stop, and otherwise takes focus only by click.
    if (widget->focusPolicy() != Qt::NoFocus)
        widget->setFocusPolicy(m_control.IsTabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    m_updating = true;
    syncAll();
    m_updating = false;
}

void ControlView::syncAll() {
    // Style and font come first. Items come before text and selection, so a list exists before its
    // entry is chosen. The enabled state and visibility come last.
    for (ui::Change c : {ui::Change::Style, ui::Change::Font, ui::Change::Items, ui::Change::Text, ui::Change::Check,
                         ui::Change::Selection, ui::Change::Range, ui::Change::Position, ui::Change::State,
                         ui::Change::Image, ui::Change::Limits, ui::Change::Enabled, ui::Change::Visible})
        sync(c, -1);
}

void ControlView::place(const DialogUnits& units) {
    if (m_widget) m_widget->setGeometry(units.rect(m_control.GetRect()));
}

QSize ControlView::leastSize(const DialogUnits& units) const { return units.rect(m_control.GetRect()).size(); }

void ControlView::sync(ui::Change what, int /*index*/) {
    switch (what) {
        // The base sync assumes the widget is set; the observer and setWidget ensure that before
        // calling it.
        case ui::Change::Enabled: m_widget->setEnabled(m_control.IsWindowEnabled()); break;
        case ui::Change::Visible: m_widget->setVisible(m_control.IsWindowVisible()); break;
        // A geometry change re-places the widget with the dialog view's current units.
        case ui::Change::Geometry: place(m_dialog.units()); break;
        case ui::Change::Font: {
            QFont font = m_widget->font();
            // A weight of 600 or more shows bold; for example, 700 is bold and 400 is normal.
            font.setBold(m_control.GetFontWeight() >= 600);
            m_widget->setFont(font);
            break;
        }
        default: break;
    }
}

}  // namespace gui
