/*
 * Formats one sound as a tab-separated line: numeric fields in decimal after their words, then the
 * quoted, escaped name and the duration text.
 */
#include "cli/sound_line.h"

#include "compare/quoted_text.h"
#include "sound/sound_clip.h"

namespace cli {

std::string soundLine(const SoundClip& clip) {
    return "sound\tslot " + std::to_string(clip.m_nSlot) + "\tformat " + std::to_string(clip.m_nFormat) +
           "\tattribute " + std::to_string(clip.m_nAttribute) + "\tcount " + std::to_string(clip.m_nCount) + '\t' +
           compare::quotedText(clip.GetName()) + '\t' + clip.GetDurationText();
}

}  // namespace cli
