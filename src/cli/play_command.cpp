#include <string>

#include "cli/command_table.h"
#include "cli/sound_page_session.h"
#include "cli/usage_error.h"
#include "sound/sound_clip.h"
#include "sound/sound_page.h"
#include "sound/sound_store.h"

namespace cli {

int playCommand(CliContext& context, const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0].empty() || args[0][0] == '-') throw UsageError("usage: play PRODUCT SLOT|all");
    const bool all = args[1] == "all";
    const std::uint8_t slot = all ? 0 : SoundPageSession::parseSlot(args[1]);
    SoundPageSession session(context, args[0], "", true);
    // The device's sound index first, so the page knows what it holds.
    if (!session.page().ReadProduct()) return kExitFailed;
    if (all) return session.sounds().PlayAll() ? kExitOk : kExitFailed;
    // The page offers Play only for a sound the device holds; asked for an
    // empty slot, the command says so rather than succeed in silence.
    const SoundClip* clip = session.sounds().GetSoundStore().FindClip(slot);
    if (!clip || (clip->GetState() != SoundClip::kInDevice && clip->GetState() != SoundClip::kInDeviceShared)) {
        context.err << "Slot " << int(slot) << " has no sound in the device.\n";
        return kExitFailed;
    }
    session.sounds().SelectSlot(slot);
    return session.sounds().PlaySelected() ? kExitOk : kExitFailed;
}

int stopCommand(CliContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') throw UsageError("usage: stop PRODUCT");
    SoundPageSession session(context, args[0], "", true);
    return session.sounds().StopSounds() ? kExitOk : kExitFailed;
}

}  // namespace cli
