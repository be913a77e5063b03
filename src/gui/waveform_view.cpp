/*
 * Paints a clip as a framed box with a centre line. When the ClipPcm has samples, it also draws
 * one vertical stroke per inner column between the envelope's minimum and maximum for that column.
 * Only a pointer is held, and setPcm schedules a repaint.
 */
#include "gui/waveform_view.h"

#include <QPainter>

#include "sound/clip_pcm.h"

namespace gui {

WaveformView::WaveformView(QWidget* parent) : QWidget(parent) { setMinimumHeight(24); }

void WaveformView::setPcm(const ClipPcm* pcm) {
    m_pcm = pcm;
    update();
}

void WaveformView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The rectangle is shrunk by one, so the outline's right and bottom edges fall inside the
    // widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, palette().base());
    p.setPen(palette().mid().color());
    p.drawRect(r);
    const int mid = r.center().y();
    p.drawLine(r.left() + 1, mid, r.right() - 1, mid);
    if (!m_pcm || m_pcm->GetSamples().empty()) return;
    const int columns = r.width() - 1;
    const double half = (r.height() - 2) / 2.0;
    p.setPen(palette().highlight().color());
    const auto peaks = m_pcm->GetEnvelope(columns);
    for (int x = 0; x < columns; ++x) {
        // For example, a widget 43 pixels high gives half = 20.0, so a maximum of 16384 is drawn
        // 10 pixels above the centre line.
        const int top = mid - static_cast<int>(peaks[x].max * half / 32768.0);
        const int bottom = mid - static_cast<int>(peaks[x].min * half / 32768.0);
        p.drawLine(r.left() + 1 + x, top, r.left() + 1 + x, bottom);
    }
}

}  // namespace gui
