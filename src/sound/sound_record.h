#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config_file_object.h"
#include "sound/sound_clip.h"

// One clip in files: a named object of type "Qvw" whose bytes are
//   slot, format, attribute, count (4 bytes little-endian),
//   name (26 bytes, zero-padded; 26 characters have no terminator),
//   the samples as the PC holds them (2 x count bytes for 16-bit clips).
// Saved alone (SaveAs, SaveAsFile) it is a sound file (*.qvw): one
// named-object record and nothing else; appended to a settings file it is one
// named-object record there.
class SoundRecord : public CConfigFileObject {
public:
    static constexpr const char* kTypeName = "Qvw";
    static constexpr const char* kExtension = "qvw";
    static constexpr std::size_t kHeadSize = 33;

    // The record of `clip`, which must hold samples (HasSamples). A shared
    // clip repeats the samples of the clip it shares, so the slot survives a
    // save and open of its own.
    explicit SoundRecord(const SoundClip& clip);

    std::string GetTypeName() const override { return kTypeName; }
    std::string GetExtension() const override { return kExtension; }

    // The record bytes of a clip that holds samples; empty when it holds none.
    static std::vector<std::uint8_t> Build(const SoundClip& clip);
};

// The record of `clip`; null when the clip holds no samples.
std::unique_ptr<SoundRecord> MakeSoundRecord(const SoundClip& clip);

// A clip from a record: slot, format, attribute, count and name from its
// head, the samples from offset 33 to the end. A record shorter than its head,
// with an unknown format, a slot beyond 39, no samples, or samples that do
// not match its count and format throws framework::DamagedFile.
std::unique_ptr<SoundClip> SoundClipFromRecord(const std::uint8_t* bytes, std::size_t length);

// Reads a sound file (*.qvw). Null when the file holds another kind of
// record or object (nothing to say, as the pages have always done). Throws
// SoundFileError when it cannot be read or its record is damaged (the
// damaged-file text).
std::unique_ptr<SoundClip> LoadSoundFile(const std::string& fileName);
// The same on bytes already read.
std::unique_ptr<SoundClip> ParseSoundFile(const std::vector<std::uint8_t>& bytes);
