#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/clip_pcm.h"

class QLabel;
class QPushButton;
class SoundClip;
class SoundPage;
namespace ui {
class Control;
class Dialog;
}  // namespace ui

namespace gui {

class WaveformView;
class ClipSpeaker;

// Beside a sound page's lists: the selected clip's waveform as the device
// will play it, its duration and a Play/Stop on the PC's own speakers. It
// follows the page's lists, so any page offering sounds gets it.
class SoundPreviewView : public QWidget {
public:
    SoundPreviewView(SoundPage& page, ui::Dialog& dialog, QWidget* parent);
    ~SoundPreviewView() override;

    // Shows the page's selected clip (none: an empty preview).
    void refresh();

private:
    void togglePlay();
    void playingChanged(bool playing);

    SoundPage& m_page;
    ui::Dialog& m_dialog;
    std::vector<std::pair<ui::Control*, int>> m_observed;  // the page's lists and their tokens
    int m_focusToken = 0;  // the page's focus: a page may take its slot from the list that has it
    WaveformView* m_wave = nullptr;
    QLabel* m_duration = nullptr;
    QPushButton* m_play = nullptr;
    ClipSpeaker* m_speaker = nullptr;
    // What the shown samples were made from, so a list refresh does not redo them.
    const SoundClip* m_clip = nullptr;
    const void* m_samplesData = nullptr;
    std::size_t m_samplesSize = 0;
    std::uint8_t m_format = 0;
    std::unique_ptr<ClipPcm> m_pcm;
};

}  // namespace gui
