#pragma once

// What every page with sounds says, the same on each.
namespace sound_texts {

constexpr const char* kModifyQuestion =
    "You are about to MODIFY the settings in a device.\nMake sure the same device is still connected!\nContinue?";
constexpr const char* kProgrammingAborted = "Programming aborted.";
constexpr const char* kNoSoundsToUpload = "There are no sounds to upload!";
constexpr const char* kUploadQuestion = "Do you want to upload sound from HW?\r\nUpload time approx %d seconds.";
constexpr const char* kSaveSoundsQuestion = "Do you want to save the sounds (only those loaded on the PC) in the file?";
constexpr const char* kUploadingSounds = "Uploading sound data";
constexpr const char* kPlayingSound = "Wait while playing sound";
constexpr const char* kPlayingSounds = "Wait while playing sounds";
// The write button: the whole sound memory, or only what changed.
constexpr const char* kWriteRewriteText = "Erase and &Write";
constexpr const char* kWriteChangesText = "&Write changes";

}  // namespace sound_texts
