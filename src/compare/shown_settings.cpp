/*
 * Lists what a page shows as keyed settings for comparison: its compared controls, its child
 * pages' controls under the child's type name, its described data blocks and, with withSounds,
 * every slot of a SoundPage.
 */
#include "compare/shown_settings.h"

#include "compare/quoted_text.h"
#include "compare/shown_value.h"
#include "framework/bound_value.h"
#include "framework/dialog_pvk_child.h"
#include "sound/sound_clip.h"
#include "sound/sound_page.h"
#include "sound/sound_store.h"

namespace compare {
namespace {

// The key uses the control id so that it matches across pages, while the label is the text shown
// to the user.
void addControls(CDialogProduct& page, const std::string& prefix, std::vector<ShownSetting>& out) {
    for (const auto& [id, control] : page.GetRegisteredControls()) {
        if (!page.IsComparedControl(id)) continue;
        std::string label = page.GetControlLabel(id);
        if (label.empty()) label = "control " + std::to_string(id);
        const std::uint8_t* data = control->GetData();
        const int length = control->GetDataLength();
        // Raw bytes are copied only when the control has data of positive length; otherwise the
        // comparison falls back to the shown value.
        out.push_back({prefix + "control " + std::to_string(id), prefix + label, shownValue(*control),
                       data && length > 0 ? std::vector<std::uint8_t>(data, data + length) : std::vector<std::uint8_t>{}});
    }
}

}  // namespace

std::vector<ShownSetting> shownSettings(CDialogProduct& page, bool withSounds) {
    std::vector<ShownSetting> out;
    addControls(page, "", out);
    for (CDialogPVK_Child* child : page.GetChildPages()) addControls(*child, child->GetTypeName() + ": ", out);
    for (const auto& s : page.DescribeShownData())
        out.push_back({"block " + s.label, s.label, s.isText ? quotedText(s.value) : s.value, {}});
    if (auto* sounds = withSounds ? dynamic_cast<SoundPage*>(&page) : nullptr) {
        const SoundStore& store = sounds->GetSoundStore();
        // Every slot is listed, and an empty slot shows "absent", so a slot that is empty on both
        // pages matches.
        for (int slot = 0; slot < SoundStore::kSlotCount; ++slot) {
            const SoundClip* clip = store.FindClip(static_cast<std::uint8_t>(slot));
            const std::string label = "sound slot " + std::to_string(slot);
            out.push_back({label, label, clip ? quotedText(clip->GetName()) + ' ' + clip->GetDurationText() : "absent", {}});
        }
    }
    return out;
}

}  // namespace compare
