#pragma once
#include <cstdint>
#include <vector>

class SoundClip;

// A clip's samples as the device will play them, for the PC's own speakers
// and for drawing: signed 16-bit mono at the clip's rate. 16-bit clips pass
// through the device's companding first, so the preview sounds as the lift
// will; 8-bit clips are centred on zero.
class ClipPcm {
public:
    // The clip's (or the clip it shares with) samples; empty when none are
    // on the PC.
    explicit ClipPcm(const SoundClip& clip);

    const std::vector<std::int16_t>& GetSamples() const { return m_samples; }
    std::uint32_t GetSampleRate() const { return m_nRate; }
    std::uint32_t GetDurationMs() const;

    struct Peak {
        std::int16_t min = 0;
        std::int16_t max = 0;
    };
    // The smallest and largest sample of each of `columns` equal parts;
    // columns beyond the samples stay silent.
    std::vector<Peak> GetEnvelope(int columns) const;

private:
    std::vector<std::int16_t> m_samples;
    std::uint32_t m_nRate = 8000;
};
