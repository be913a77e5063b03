#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

#include "ui/control.h"

namespace gui {

class DialogView;
class DialogUnits;

// The widget of one dialog-layer control, bound both ways: observers bring
// the model's changes to the widget, the widget's user signals go to the
// dialog's input methods (the model decides; the widget then shows what the
// model holds). One subclass per family of kinds.
class ControlView {
public:
    ControlView(ui::Control& control, DialogView& dialog);
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    // The view for `control`, its widget a child of `dialog`.
    static std::unique_ptr<ControlView> create(ui::Control& control, DialogView& dialog);

    ui::Control& control() const { return m_control; }
    QWidget* widget() const { return m_widget; }
    int id() const { return m_control.GetDlgCtrlID(); }

    // Places the widget from the control's rectangle.
    virtual void place(const DialogUnits& units);
    // The control is being destroyed: forget it without unobserving.
    void detach() { m_observer = 0; }
    // Whether the widget should grow with its dialog (the main window's tabs).
    virtual bool fillsDialog() const { return false; }
    // The least size of the widget: its template size, or more when its
    // content needs it.
    virtual QSize leastSize(const DialogUnits& units) const;

protected:
    // Takes ownership of the widget (a child of the dialog view) and shows the
    // model's whole state in it.
    void setWidget(QWidget* widget);
    // Re-reads what `what` names; the base handles text-free common state.
    virtual void sync(ui::Change what, int index);
    // Shows everything the model holds.
    void syncAll();
    ui::Dialog& dialog() const;
    DialogView& dialogView() const { return m_dialog; }

    // True while the view writes into its widget, so its signals are not
    // taken for the user's input.
    bool m_updating = false;

private:
    ui::Control& m_control;
    DialogView& m_dialog;
    QPointer<QWidget> m_widget;
    int m_observer = 0;
};

}  // namespace gui
