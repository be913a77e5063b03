#pragma once
#include <cstdint>

#include "ui/image_strip.h"

class SoundClip;
class SoundStore;
namespace ui {
class Dialog;
class ListView;
}  // namespace ui

// The controls every page with sounds shows its clips with: the rows of its
// lists (the clip's state picture, name and duration) and the enabling of
// its sound buttons, the same rules on each page.
class SoundPageControls {
public:
    // Bitmap 182: one picture per clip state (SoundClip::GetState).
    static constexpr int IDB_CLIP_STATES = 182;

    // The page's sound buttons; 0 for one it does not have.
    struct Buttons {
        int write = 0;
        int readSounds = 0;
        int playAll = 0;
        int playSelected = 0;
        int remove = 0;
        int exportFile = 0;
    };

    static ui::ImageStrip ClipStates();
    // Row `row` shows the clip (none: an empty row without picture).
    static void ShowClip(ui::ListView& list, int row, const SoundClip* clip, int nameColumn, int timeColumn);
    // The write button's text and the sound buttons for the selected slot's
    // clip: Read Sounds only outside rewrite mode and with sounds in the
    // list; play a clip in the device, remove one that is not (or any in
    // rewrite mode), export one that holds its samples.
    static void EnableButtons(ui::Dialog& page, const SoundStore& store, const Buttons& ids);
};
