#pragma once
#include <cstdint>
#include <optional>
#include <string>

class SoundStore;

// What a page with sounds (the announcers, the Pavo2 display) offers beyond
// its settings, so the command line handles sounds the same way on each:
// a slot to work on, the page's Read Sounds, its plays, its Stop, its
// choice, removal and export of the selected slot's sound, and its save
// with or without the sounds. Each runs as the page's own button does.
class SoundPage {
public:
    virtual ~SoundPage() = default;

    virtual SoundStore& GetSoundStore() = 0;
    // The slot the next operations work on (0..7 fixed, 8..39 floor messages).
    virtual void SelectSlot(std::uint8_t slot) = 0;
    // Uploads the samples of every sound in the list; `ask`: the page's
    // question first (else it is taken as answered Yes).
    virtual bool ReadSounds(bool ask) = 0;
    virtual bool PlaySelected() = 0;
    virtual bool PlayAll() = 0;
    // False for a device that cannot be told to stop.
    virtual bool StopSounds() = 0;
    // The file dialog for the selected slot, as a double-click in a list.
    // True when a sound was added.
    virtual bool ChooseSoundFile() = 0;
    // False when the sound stays (it is in the device outside rewrite mode).
    virtual bool RemoveSelectedSound() = 0;
    // The selected slot's sound alone as a sound file (asks the name when
    // empty). Returns the name written, empty when nothing was.
    virtual std::string ExportSelectedSound(const std::string& name) = 0;
    // The page's save; `withSounds` answers its question whether the sounds
    // go into the file (nullopt: the question is asked).
    virtual std::string SaveWithSounds(const std::string& name, std::optional<bool> withSounds) = 0;

    // Whether a settings file holds sound records (a write of it restores
    // the sounds; without any, the device's sounds are kept). False for a
    // file that cannot be read.
    static bool FileHasSounds(const std::string& path);
};
