/*
 * Shows static texts, pictures and LED statics through one QLabel and picks its behaviour by the
 * control's kind. place sizes the label from the template rectangle, loading the picture first.
 * sync turns style bits into alignment, frame and wrapping, and an LED's state into an image from
 * its strip. A text keeps its & mnemonic only when a buddy is set; otherwise the mnemonic is
 * stripped.
 */
#include "gui/label_view.h"

#include "gui/dialog_units.h"
#include "gui/dialog_view.h"
#include "gui/resource_images.h"
#include "gui/text_conversion.h"
#include "ui/c_static_led.h"
#include "ui/dialog.h"
#include "ui/picture.h"

namespace gui {

LabelView::LabelView(ui::Control& control, DialogView& dialog)
    : ControlView(control, dialog), m_label(new QLabel(&dialog)) {
    m_label->setFocusPolicy(Qt::NoFocus);
    m_label->setTextFormat(Qt::PlainText);
    setWidget(m_label);
}

void LabelView::place(const DialogUnits& units) {
    QRect r = units.rect(control().GetRect());
    if (control().GetKind() == ui::Kind::Picture) {
        showPicture(r);
        // Without centring a picture takes its image's size, as the
        // platform's bitmap statics do.
        QPixmap pm = m_label->pixmap();
        // With CenterImage the label keeps the template rectangle, and showPicture has already
        // shrunk any larger image to fit it.
        if (!pm.isNull() && !control().HasStyle(ui::Style::CenterImage)) r.setSize(pm.deviceIndependentSize().toSize());
    } else if (control().GetKind() == ui::Kind::StaticText && !m_label->wordWrap()) {
        // An unwrapped text is made at least one line tall, so a template height smaller than the
        // font needs does not clip it.
        r.setHeight(qMax(r.height(), m_label->sizeHint().height()));
    }
    m_label->setGeometry(r);
}

void LabelView::setBuddy(QWidget* buddy) {
    m_label->setBuddy(buddy);
    // Running the Text sync again lets the label show its mnemonic, now that it has a buddy.
    m_updating = true;
    sync(ui::Change::Text, -1);
    m_updating = false;
}

void LabelView::showPicture(const QRect& area) {
    auto* picture = dynamic_cast<ui::Picture*>(&control());
    if (!picture) return;
    QPixmap pm = ResourceImages::pixmap(picture->GetImage());
    if (pm.isNull()) {
        m_label->clear();
        return;
    }
    // Only CenterImage pictures larger than the area are scaled, and only down, keeping the aspect
    // ratio: a 64x32 image in a 32x32 area becomes 32x16.
    if (control().HasStyle(ui::Style::CenterImage) && (pm.width() > area.width() || pm.height() > area.height()))
        pm = pm.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_label->setPixmap(pm);
}

void LabelView::sync(ui::Change what, int index) {
    const ui::Kind kind = control().GetKind();
    switch (what) {
        case ui::Change::Text:
            if (kind == ui::Kind::StaticText) {
                QString text = toQtLines(this->control().GetWindowText());
                m_label->setText(m_label->buddy() ? text : withoutMnemonic(text));
            }
            break;
        case ui::Change::Style: {
            Qt::Alignment h = control().HasStyle(ui::Style::AlignCenter)  ? Qt::AlignHCenter
                              : control().HasStyle(ui::Style::AlignRight) ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
            // Pictures and LEDs are always centred, whatever their alignment styles say.
            if (kind != ui::Kind::StaticText) h = Qt::AlignHCenter;
            m_label->setAlignment(h | (kind == ui::Kind::StaticText ? Qt::AlignTop : Qt::AlignVCenter));
            const bool sunken = control().HasStyle(ui::Style::Sunken);
            m_label->setFrameStyle(sunken ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
            m_label->setMargin(sunken ? 2 : 0);
            if (kind == ui::Kind::StaticText) {
                // Wrap when the template leaves room for more than one line.
                m_label->setWordWrap(control().GetRect().h >= kWrapHeight);
            }
            break;
        }
        case ui::Change::Image:
            if (kind == ui::Kind::Picture) {
                // A new picture runs place again, because the label's size can follow the image.
                place(dialogView().units());
                break;
            }
            // For kinds other than Picture, an Image change is handled like a State change and
            // refreshes an LED's strip picture.
            [[fallthrough]];
        case ui::Change::State:
            if (auto* led = dynamic_cast<CStaticLED*>(&control()))
                m_label->setPixmap(ResourceImages::stripPicture(led->GetStrip(), led->GetState()));
            break;
        default: ControlView::sync(what, index); break;
    }
}

}  // namespace gui
