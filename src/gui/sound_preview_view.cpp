/*
 * Shows the selected clip of a sound page as a row holding a waveform, a duration and a Play/Stop
 * button. Every list-view control of the dialog, and the dialog's focus changes, are observed, and
 * each notice calls refresh. refresh rebuilds the ClipPcm only when the clip, its owner's sample
 * buffer or its format changed. The ClipSpeaker reports playing state back through playingChanged,
 * which sets the button text. The destructor unobserves the dialog and its lists, so they must
 * still exist when this widget goes.
 */
#include "gui/sound_preview_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "gui/clip_speaker.h"
#include "gui/text_conversion.h"
#include "gui/waveform_view.h"
#include "sound/sound_clip.h"
#include "sound/sound_page.h"
#include "sound/sound_store.h"
#include "ui/control.h"
#include "ui/dialog.h"

namespace gui {

SoundPreviewView::SoundPreviewView(SoundPage& page, ui::Dialog& dialog, QWidget* parent)
    : QWidget(parent), m_page(page), m_dialog(dialog) {
    setObjectName("soundPreview");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_wave = new WaveformView(this);
    m_wave->setObjectName("soundPreviewWave");
    m_duration = new QLabel(this);
    m_duration->setObjectName("soundPreviewDuration");
    // The label is sized for a text like "000.0 s", so its width stays put as durations change.
    m_duration->setMinimumWidth(m_duration->fontMetrics().horizontalAdvance("000.0 s"));
    m_duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_play = new QPushButton("Play on PC", this);
    m_play->setObjectName("soundPreviewPlay");
    // The button stays disabled until refresh finds something playable.
    m_play->setEnabled(false);
    row->addWidget(m_wave, 1);
    row->addWidget(m_duration);
    row->addWidget(m_play);
    m_speaker = new ClipSpeaker(this);
    m_speaker->onPlayingChanged([this](bool playing) { playingChanged(playing); });
    connect(m_play, &QPushButton::clicked, this, [this] { togglePlay(); });
    // The selection and the clips show in the page's lists: any change there may change the preview.
    for (ui::Control* c : dialog.GetControls())
        if (c->GetKind() == ui::Kind::ListView)
            m_observed.emplace_back(c, c->Observe([this](ui::Control&, ui::Change, int) { refresh(); }));
    m_focusToken = dialog.Observe([this](ui::Dialog&, ui::DialogChange what) {
        if (what == ui::DialogChange::Focus) refresh();
    });
    refresh();
}

SoundPreviewView::~SoundPreviewView() {
    for (auto& [control, token] : m_observed) control->Unobserve(token);
    m_dialog.Unobserve(m_focusToken);
}

void SoundPreviewView::refresh() {
    SoundStore& store = m_page.GetSoundStore();
    const SoundClip* clip = store.FindClip(store.GetSelectedSlot());
    // A clip without samples is shown as no clip.
    if (clip && !clip->HasSamples()) clip = nullptr;
    const SoundClip* owner = clip ? clip->GetOwner() : nullptr;
    const void* data = owner ? owner->m_samples.data() : nullptr;
    const std::size_t size = owner ? owner->m_samples.size() : 0;
    const std::uint8_t format = owner ? owner->m_nFormat : 0;
    // For example, a list refresh that leaves the same clip, the same buffer pointer and size and
    // the same format returns here, so playback is not stopped. Comparing the owner's buffer
    // catches samples replaced under the same clip.
    if (clip == m_clip && data == m_samplesData && size == m_samplesSize && format == m_format) return;
    m_speaker->stop();
    m_clip = clip;
    m_samplesData = data;
    m_samplesSize = size;
    m_format = format;
    // The previous ClipPcm is freed by this assignment. The waveform is pointed at the new one on
    // the next line, before any repaint can reach the old.
    m_pcm = clip ? std::make_unique<ClipPcm>(*clip) : nullptr;
    m_wave->setPcm(m_pcm.get());
    m_duration->setText(clip ? toQt(clip->GetOwner()->GetDurationText() + " s") : QString());
    const bool canPlay = m_pcm && !m_pcm->GetSamples().empty() && ClipSpeaker::available();
    m_play->setEnabled(canPlay);
    // The tooltip is set only when there is a clip but no audio output. Otherwise it is cleared.
    m_play->setToolTip(m_pcm && !ClipSpeaker::available() ? "No audio output on this PC" : QString());
}

void SoundPreviewView::togglePlay() {
    if (m_speaker->playing())
        m_speaker->stop();
    else if (m_pcm && !m_speaker->play(*m_pcm))
        m_play->setToolTip("The PC's audio output cannot play this sound");
}

void SoundPreviewView::playingChanged(bool playing) { m_play->setText(playing ? "Stop" : "Play on PC"); }

}  // namespace gui
