/*
 * Derives a clip's sizes, duration and list state from its fields, and manages the sharing chain,
 * where a clip with m_bShared set plays the samples and header of the clip in m_pSharedWith. Walks
 * along that chain stop after kMaxChain steps. Retire rewires the clips that share a retiring one,
 * so none keeps pointing at it.
 */
#include "sound/sound_clip.h"

#include <cstdio>
#include <utility>

namespace {
// Bounds every walk along sharedWith, so a chain that loops cannot hang.
constexpr int kMaxChain = 256;
}  // namespace

std::uint32_t SoundClip::GetPcBytes() const { return Is16Bit() ? 2 * m_nCount : m_nCount; }

std::uint32_t SoundClip::GetDurationMs() const {
    // 0x05 covers the 8 kHz formats 1 and 4, and 0x12 the 16 kHz formats 2 and 16: 16000 samples
    // at 16 kHz give 1000 ms. An unknown format counts one sample per millisecond.
    if (m_nFormat & 0x05) return m_nCount / 8;
    if (m_nFormat & 0x12) return m_nCount / 16;
    return m_nCount;
}

std::string SoundClip::GetDurationText() const {
    const std::uint32_t ms = GetDurationMs();
    char text[32];
    // Tenths are truncated, not rounded: 999 ms shows as "0.9".
    std::snprintf(text, sizeof text, "%u.%u", ms / 1000, (ms % 1000) / 100);
    return text;
}

SoundClip::State SoundClip::GetState() const {
    if (m_bInDevice) return m_bShared ? kInDeviceShared : kInDevice;
    return m_bShared ? kOnPcShared : kOnPc;
}

void SoundClip::SetName(const std::string& name) { m_strName = name.substr(0, kMaxNameLength); }

bool SoundClip::HasSamples() const {
    const SoundClip* clip = this;
    // The walk stops at the first clip with samples (true), or gives false at a non-shared clip
    // without them, at a null link, or after kMaxChain steps.
    for (int i = 0; clip && i < kMaxChain; ++i) {
        if (!clip->m_samples.empty()) return true;
        if (!clip->m_bShared) return false;
        clip = clip->m_pSharedWith;
    }
    return false;
}

const SoundClip* SoundClip::GetOwner() const {
    const SoundClip* clip = this;
    // A chain cut by kMaxChain returns the clip reached at that point, not the chain's true end.
    for (int i = 0; i < kMaxChain && clip->m_bShared && clip->m_pSharedWith; ++i) clip = clip->m_pSharedWith;
    return clip;
}

SoundClip* SoundClip::GetOwner() { return const_cast<SoundClip*>(std::as_const(*this).GetOwner()); }

void SoundClip::SetSamples(std::vector<std::uint8_t> samples) {
    m_samples = std::move(samples);
    // An empty buffer leaves any sharing as it was, so clearing a shared clip's samples does not
    // detach it.
    if (!m_samples.empty()) {
        m_bShared = false;
        m_pSharedWith = nullptr;
    }
}

void SoundClip::ShareWith(SoundClip* other) {
    m_pSharedWith = other;
    m_bShared = true;
    m_samples.clear();
    // shrink_to_fit releases the memory of the clip's own samples, not just their count.
    m_samples.shrink_to_fit();
}

void SoundClip::MarkDeleted() {
    m_bDeleted = true;
    // With the address at -1, GetDeviceAddress of this clip reports no header.
    m_nAddress = -1;
}

void SoundClip::Retire(const SoundClipList& list) {
    SoundClip* heir = nullptr;
    for (const auto& clip : list) {
        // Only direct sharers are handled; clips sharing through one of them keep their links.
        // Example: if B and C share A and A holds samples, B takes them and C now shares B.
        if (clip.get() == this || !clip->m_bShared || clip->m_pSharedWith != this) continue;
        if (!heir) {
            heir = clip.get();
            if (!m_samples.empty()) {
                heir->SetSamples(std::move(m_samples));
            } else if (m_bShared && m_pSharedWith) {
                // This clip itself shares another, so the heir skips over it to share that one and
                // keeps m_bShared set.
                heir->m_pSharedWith = m_pSharedWith;
            } else {
                // Nothing to hand over on the PC: the heir takes the sound's
                // place in the device instead of sharing a clip that goes.
                heir->m_bShared = false;
                heir->m_pSharedWith = nullptr;
                heir->m_nAddress = m_nAddress;
                heir->m_bInDevice = m_bInDevice;
            }
        } else {
            clip->m_pSharedWith = heir;
        }
    }
    // Samples already moved to the heir leave this vector empty; the clear covers the case with no
    // heir.
    m_samples.clear();
    MarkDeleted();
}
