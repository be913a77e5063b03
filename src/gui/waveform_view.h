#pragma once
#include <QWidget>

class ClipPcm;

namespace gui {

// A clip's samples drawn as one min/max stroke per pixel column.
class WaveformView : public QWidget {
public:
    explicit WaveformView(QWidget* parent = nullptr);
    // Null: an empty frame. The samples must outlive the view's use of them.
    void setPcm(const ClipPcm* pcm);
    const ClipPcm* pcm() const { return m_pcm; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ClipPcm* m_pcm = nullptr;
};

}  // namespace gui
