/*
 * Plays a mono, 16-bit clip through Qt Multimedia. play stops any earlier play and copies the
 * samples into m_bytes. It wraps them in a QBuffer and starts a QAudioSink on that buffer. The
 * sink's state changes end the play when it goes idle or fails. stop tears down the sink and the
 * buffer, and setPlaying calls the callback only when the playing state actually flips. In a build
 * without the multimedia flag, available and play both return false.
 */
#include "gui/clip_speaker.h"

#include <QBuffer>

#include "sound/clip_pcm.h"

#ifdef VOKARA_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#endif

namespace gui {

ClipSpeaker::ClipSpeaker(QObject* parent) : QObject(parent) {}

ClipSpeaker::~ClipSpeaker() {
    // The callback is cleared first, so the stop during destruction calls nobody back.
    m_callback = nullptr;
    stop();
}

bool ClipSpeaker::available() {
#ifdef VOKARA_HAVE_MULTIMEDIA
    return !QMediaDevices::defaultAudioOutput().isNull();
#else
    return false;
#endif
}

void ClipSpeaker::setPlaying(bool playing) {
    if (m_playing == playing) return;
    m_playing = playing;
    if (m_callback) m_callback(playing);
}

void ClipSpeaker::stop() {
#ifdef VOKARA_HAVE_MULTIMEDIA
    if (m_sink) {
        // Disconnecting first keeps the sink's stateChanged, which stop itself can trigger, from
        // re-entering this handler.
        m_sink->disconnect(this);
        m_sink->stop();
        // deleteLater rather than delete, because stop can be running inside the sink's own
        // stateChanged handler.
        m_sink->deleteLater();
        m_sink = nullptr;
    }
#endif
    // The buffer goes only after the sink has stopped reading from it.
    delete m_buffer;
    m_buffer = nullptr;
    setPlaying(false);
}

bool ClipSpeaker::play(const ClipPcm& pcm) {
    stop();
#ifdef VOKARA_HAVE_MULTIMEDIA
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // With no output or an empty clip, nothing is started and play reports false.
    if (device.isNull() || pcm.GetSamples().empty()) return false;
    QAudioFormat format;
    format.setSampleRate(static_cast<int>(pcm.GetSampleRate()));
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return false;
    const auto& samples = pcm.GetSamples();
    // The samples are held as a member because the QBuffer reads m_bytes in place for the whole
    // play. The byte count is the sample count times the size of one sample.
    m_bytes = QByteArray(reinterpret_cast<const char*>(samples.data()),
                         static_cast<qsizetype>(samples.size() * sizeof samples[0]));
    m_buffer = new QBuffer(&m_bytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(device, format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // Idle: every sample played; Stopped with an error: the output went away.
        if (state == QAudio::IdleState || (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError))
            stop();
    });
    m_sink->start(m_buffer);
    // Starting can fail at once; the half-built sink and buffer are then torn down and the call
    // fails.
    if (m_sink->error() != QAudio::NoError) {
        stop();
        return false;
    }
    // Playing is reported only after the sink started without error.
    setPlaying(true);
    return true;
#else
    (void)pcm;
    return false;
#endif
}

}  // namespace gui
