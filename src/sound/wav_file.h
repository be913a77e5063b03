#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "sound/sound_clip.h"

// WAV import as the pages have always read WAV files: field by field from the
// start ("RIFF", size, "WAVEfmt ", the format chunk's fields), then a scan of
// at most 10000 bytes for the "d" of "data", "ata", the data size and the
// samples. Chunk sizes are not followed. Accepted: PCM at 8000 or 16000 Hz
// with 8 or 16 bits (formats 1, 4, 2, 16); channel count, byte rate and block
// alignment are not examined.
//
// The clip is named after the file (without its folder, cut to 26
// characters); its slot is the caller's to set.
//
// Throws SoundFileError (cannot be read; not a WAV file; a data size larger
// than the file holds) or WrongSoundFormat. A 16-bit file with an odd data
// size keeps whole samples only.
std::unique_ptr<SoundClip> LoadWavFile(const std::string& fileName);
// The same on bytes already read; `fileName` names the file in messages and
// the clip.
std::unique_ptr<SoundClip> ParseWavFile(std::span<const std::uint8_t> bytes, const std::string& fileName);

// The file name without its folder.
std::string SoundFileBaseName(const std::string& fileName);
