#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SoundClip;

// A store's clips in the order they were added.
using SoundClipList = std::vector<std::unique_ptr<SoundClip>>;

// One recorded message of an announcer or of the sound-capable floor display,
// as the PC holds it: where it sits in the device, its format and, when they
// are on the PC, its samples.
//
// Samples on the PC: 8-bit clips (formats 1, 2) one unsigned byte per sample;
// 16-bit clips (formats 4, 16) two bytes per sample, signed little-endian. The
// device always stores one byte per sample (16-bit clips companded, see
// device_companding.h).
class SoundClip {
public:
    // Format flags: exactly one is set.
    static constexpr std::uint8_t kFormat8k8Bit = 1;
    static constexpr std::uint8_t kFormat16k8Bit = 2;
    static constexpr std::uint8_t kFormat8k16Bit = 4;
    static constexpr std::uint8_t kFormat16k16Bit = 16;

    static constexpr std::size_t kMaxNameLength = 26;
    static constexpr std::uint8_t kDefaultAttribute = 4;

    // Picture index of a clip in the pages' lists.
    enum State { kOnPc = 0, kInDevice = 1, kInDeviceShared = 2, kOnPcShared = 3 };

    SoundClip() = default;
    virtual ~SoundClip() = default;
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    bool Is16Bit() const { return (m_nFormat & 0x14) != 0; }
    // Bytes of the samples on the PC and in the device.
    std::uint32_t GetPcBytes() const;
    std::uint32_t GetDeviceBytes() const { return m_nCount; }
    std::uint32_t GetDurationMs() const;
    // Seconds and tenths: 2550 ms shows as "2.5".
    std::string GetDurationText() const;
    State GetState() const;
    const std::string& GetName() const { return m_strName; }
    // Cut to 26 characters.
    void SetName(const std::string& name);

    // Whether the clip, or the clip whose samples it shares, holds samples.
    bool HasSamples() const;
    // The clip whose header and samples this one uses in the device: itself,
    // or the end of its sharedWith chain.
    SoundClip* GetOwner();
    const SoundClip* GetOwner() const;
    // The device address of the header this clip's index entry points to.
    std::int32_t GetDeviceAddress() const { return GetOwner()->m_nAddress; }

    // Replaces the samples; a non-empty buffer makes the clip stand alone.
    void SetSamples(std::vector<std::uint8_t> samples);
    // The clip plays other's samples; its own are freed.
    void ShareWith(SoundClip* other);
    // Marks the clip deleted (replaced or removed on the PC). The first clip
    // of `list` that shares this one's samples takes them over (or, when this
    // clip has none on the PC, its place in the device), and every later one
    // shares with that heir instead, so no clip is left sharing a deleted one.
    void Retire(const SoundClipList& list);
    void MarkDeleted();

    // Fields, public as in the page code that uses them.
    std::uint8_t m_nAttribute = kDefaultAttribute;
    bool m_bShared = false;
    bool m_bInDevice = false;
    bool m_bDeleted = false;
    std::int32_t m_nAddress = -1;  // of the clip's 32-byte header in the device; -1 none
    SoundClip* m_pSharedWith = nullptr;
    std::uint32_t m_nCount = 0;    // samples
    std::uint8_t m_nSlot = 0;      // 0..7 fixed messages, 8..39 floor messages
    std::uint8_t m_nFormat = 0;
    std::vector<std::uint8_t> m_samples;  // empty: none on the PC

private:
    std::string m_strName;
};
