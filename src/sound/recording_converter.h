#pragma once
#include <memory>
#include <string>

#include "sound/sound_clip.h"

// Turns any recording libsndfile reads (WAV at any rate and width, stereo,
// FLAC, OGG, AIFF, ...) into a clip the devices play: mixed down to mono,
// resampled to 16 kHz with libsamplerate, 16-bit (format 16). Named after the
// file like an imported WAV file.
//
// Throws SoundFileError when the file cannot be read as a recording, holds
// no samples, or would not fit any device's sound memory.
std::unique_ptr<SoundClip> ConvertRecording(const std::string& fileName);
// Whether libsndfile reads the file as a recording.
bool IsConvertibleRecording(const std::string& fileName);
