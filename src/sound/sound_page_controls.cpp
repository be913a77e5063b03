/*
 * Shared helpers that show a clip in a list row and enable a page's sound buttons from the store's
 * state, so every sound page applies the same rules.
 */
#include "sound/sound_page_controls.h"

#include "sound/sound_clip.h"
#include "sound/sound_page_texts.h"
#include "sound/sound_store.h"
#include "ui/dialog.h"
#include "ui/list_view.h"
#include "ui/text.h"

ui::ImageStrip SoundPageControls::ClipStates() { return {ui::BitmapName(IDB_CLIP_STATES), 26, 13, 0xFFFFFF}; }

void SoundPageControls::ShowClip(ui::ListView& list, int row, const SoundClip* clip, int nameColumn, int timeColumn) {
    // A null clip gets image -1 and empty texts, which clears a row that held a clip before.
    list.SetItemImage(row, clip ? clip->GetState() : -1);
    list.SetItemText(row, nameColumn, clip ? clip->GetName() : "");
    list.SetItemText(row, timeColumn, clip ? clip->GetDurationText() : "");
}

void SoundPageControls::EnableButtons(ui::Dialog& page, const SoundStore& store, const Buttons& ids) {
    auto enable = [&page](int id, bool on) {
        // Buttons a page lacks have id 0 and are skipped.
        if (id) page.EnableDlgItem(id, on);
    };
    const bool rewrite = store.IsRewriteMode();
    if (ids.write) page.SetDlgItemText(ids.write, rewrite ? sound_texts::kWriteRewriteText : sound_texts::kWriteChangesText);
    const bool any = store.GetLiveCount() > 0;
    enable(ids.readSounds, !rewrite && any);
    enable(ids.playAll, any);
    const SoundClip* clip = store.FindClip(store.GetSelectedSlot());
    // Play needs the clip in the device, and export needs its own samples on the PC. A clip that
    // shares another has none of its own, since ShareWith clears them, so its export stays
    // disabled.
    enable(ids.playSelected, clip && clip->m_bInDevice);
    enable(ids.remove, clip && (!clip->m_bInDevice || rewrite));
    enable(ids.exportFile, clip && !clip->m_samples.empty());
}
