/*
 * Turns a clip's stored samples into signed 16-bit PCM at 8 or 16 kHz for playing and drawing, and
 * measures its length and a per-column envelope. 16-bit data goes through the device encode and
 * decode, and 8-bit data is recentred and scaled.
 */
#include "sound/clip_pcm.h"

#include <algorithm>

#include "sound/device_companding.h"
#include "sound/sound_clip.h"

ClipPcm::ClipPcm(const SoundClip& clip) {
    // Samples and format are taken from the owner clip, not from the clip passed in.
    const SoundClip& owner = *clip.GetOwner();
    if (owner.m_nFormat & (SoundClip::kFormat16k8Bit | SoundClip::kFormat16k16Bit)) m_nRate = 16000;
    if (owner.m_samples.empty()) return;
    if (owner.Is16Bit()) {
        SoundClip played;
        played.m_nFormat = owner.m_nFormat;
        played.m_nCount = owner.m_nCount;
        DecodeFromDevice(played, EncodeForDevice(owner));
        const auto& bytes = played.m_samples;
        m_samples.resize(bytes.size() / 2);
        for (std::size_t i = 0; i < m_samples.size(); ++i)
            m_samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    } else {
        const std::size_t n = std::min<std::size_t>(owner.m_nCount, owner.m_samples.size());
        m_samples.resize(n);
        // An unsigned 8-bit value with its centre at 128 is scaled by 256: 255 becomes 32512 and 0
        // becomes -32768. At most m_nCount samples are used.
        for (std::size_t i = 0; i < n; ++i) m_samples[i] = static_cast<std::int16_t>((owner.m_samples[i] - 128) * 256);
    }
}

std::uint32_t ClipPcm::GetDurationMs() const {
    // The 64-bit product avoids overflow, and the result is rounded down; 12000 samples at 8000 Hz
    // gives 1500 ms.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(m_samples.size()) * 1000 / m_nRate);
}

std::vector<ClipPcm::Peak> ClipPcm::GetEnvelope(int columns) const {
    std::vector<Peak> peaks(static_cast<std::size_t>(std::max(columns, 0)));
    const std::size_t n = m_samples.size();
    for (std::size_t c = 0; c < peaks.size() && n; ++c) {
        // Column c covers samples [c*n/cols, (c+1)*n/cols). With 3 samples and 4 columns, column 0
        // is empty and stays {0, 0}.
        const std::size_t begin = c * n / peaks.size();
        const std::size_t end = (c + 1) * n / peaks.size();
        if (begin >= end) continue;
        const auto [lo, hi] = std::minmax_element(m_samples.begin() + begin, m_samples.begin() + end);
        peaks[c] = Peak{*lo, *hi};
    }
    return peaks;
}
