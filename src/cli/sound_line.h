#pragma once
#include <string>

class SoundClip;

namespace cli {

// One sound as `show` and `sound convert` print it, tab-separated:
//   sound  slot 8  format 16  attribute 4  count 16000  "chime.wav"  1.0
std::string soundLine(const SoundClip& clip);

}  // namespace cli
