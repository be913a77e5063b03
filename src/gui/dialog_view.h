#pragma once
#include <QWidget>
#include <memory>
#include <vector>

#include "gui/control_view.h"
#include "gui/dialog_units.h"
#include "ui/dialog.h"

namespace gui {

class SoundPreviewView;

// The widget of one dialog-layer dialog: its controls' widgets at their
// template places (dialog units through the font's metrics). It follows the
// dialog's caption, visibility, enabling and focus; the window around it (a
// QDialog, the main window, or a tab of a host) is its frame.
class DialogView : public QWidget {
public:
    // Property on each control's widget: the control id.
    static constexpr const char* kControlProperty = "vokaraControlId";

    explicit DialogView(ui::Dialog& dialog, QWidget* parent = nullptr);
    ~DialogView() override;

    ui::Dialog& dialog() const { return m_dialog; }
    const DialogUnits& units() const { return m_units; }
    const std::vector<std::unique_ptr<ControlView>>& views() const { return m_views; }
    ControlView* viewOf(int controlId) const;
    // A sound page's preview of its selected clip, below its controls; null on other pages.
    SoundPreviewView* soundPreview() const { return m_soundPreview; }
    QWidget* widgetOf(int controlId) const;

    // The top-level window showing this dialog; null when it sits inside
    // another dialog (a page in a tab).
    void setFrame(QWidget* frame) { m_frame = frame; }
    QWidget* frame() const { return m_frame; }

    // The size the dialog needs: its template's (else its placement's),
    // grown to hold every control.
    QSize contentSize() const;
    // Recomputes the size after controls or hosted pages changed.
    void refreshSize();

    QSize sizeHint() const override { return contentSize(); }
    QSize minimumSizeHint() const override { return contentSize(); }

    // Set while Qt's focus is being copied into the model, so the model's
    // focus change is not sent back.
    static bool s_focusFromQt;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void changed(ui::DialogChange what);
    void layoutControls();
    void placeSoundPreview();
    void stretchFillers();
    void alignLabels();
    ControlView* viewOfControl(const ui::Control& control) const;
    QWidget* widgetOf(const ui::Control& control) const;
    void setBuddies();

    ui::Dialog& m_dialog;
    DialogUnits m_units;
    std::vector<std::unique_ptr<ControlView>> m_views;
    QWidget* m_frame = nullptr;
    SoundPreviewView* m_soundPreview = nullptr;
    int m_observer = 0;
};

}  // namespace gui
