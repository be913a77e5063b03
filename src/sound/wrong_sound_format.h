#pragma once
#include "link/j_exception.h"

// A WAV file in a format the devices do not play (not PCM, or not 8 or
// 16 kHz at 8 or 16 bits). A JException like every other failure the pages
// show; its own type so a caller can offer to convert the recording.
class WrongSoundFormat : public JException {
public:
    static constexpr const char* kText = "Wrong sound format";
    WrongSoundFormat() : JException(kText) {}
};
