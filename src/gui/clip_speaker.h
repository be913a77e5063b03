#pragma once
#include <QByteArray>
#include <QObject>
#include <functional>

class ClipPcm;
class QAudioSink;
class QBuffer;

namespace gui {

// Plays samples on the PC's default audio output. Without an output (or a
// build without Qt Multimedia) it cannot play and says so, never blocks.
class ClipSpeaker : public QObject {
public:
    explicit ClipSpeaker(QObject* parent = nullptr);
    ~ClipSpeaker() override;

    // Whether an audio output is there to play on.
    static bool available();
    // Plays from the start (a running play stops first); false when it cannot.
    bool play(const ClipPcm& pcm);
    void stop();
    bool playing() const { return m_playing; }
    // Called when a play starts or ends (finished, stopped or failed).
    void onPlayingChanged(std::function<void(bool)> callback) { m_callback = std::move(callback); }

private:
    void setPlaying(bool playing);

    QAudioSink* m_sink = nullptr;
    QBuffer* m_buffer = nullptr;
    QByteArray m_bytes;
    bool m_playing = false;
    std::function<void(bool)> m_callback;
};

}  // namespace gui
