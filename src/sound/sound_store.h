#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config_file_object.h"
#include "sound/sound_clip.h"

class DeviceLink;
namespace ui {
class ProgressBar;
}

// The PC's mirror of a device's sound memory: the clips of the 40 sound slots
// (0..7 the fixed messages, 8..39 the floor messages of floors 1..32) and the
// operations that move them to and from the device through the page's link.
//
// A page with sounds (the announcers, the Pavo2 display) is its own store:
//
//   class CCantorDlg : public CDialogP_VK, public SoundStore {
//       CCantorDlg() : CDialogP_VK(id), SoundStore(m_link) {}
//       std::uint32_t GetDataLimit() const override { return GetMemorySize() - 160; }
//       std::uint8_t GetSelectedSlot() const override { ... }
//   };
//
// Its operations run between the page's OpenPort and ClosePort (115200 baud);
// device failures throw JException with the link's and the texts below, and
// the list keeps what was done before a failure.
//
// The device's sound memory (M bytes; kDefaultMemorySize until the page reads
// M from the device), with L = GetDataLimit():
//   0 .. L-161          sound data: per sound a 32-byte header (format,
//                       attribute, count LE, 26-byte name) and count bytes
//   L-160 .. L-1        the sound index: slot s's 4-byte LE header address
//                       at GetIndexBase() - 4 s (0xFFFFFFFF: empty slot)
// Two slots whose sounds have the same name and samples share one header.
//
// The pages' operations:
//   read      ReadSoundIndex   (index and headers; clips without samples)
//   upload    UploadSounds     (the samples of every clip that lacks them)
//   download  DownloadSounds   (erase in rewrite mode, place, index, headers, samples)
//   play      PlaySound(slot)  (keeps the front end live for the clip's duration)
//   choose    SelectSoundFile  (the file for the selected slot)
//   files     LoadSoundObject on a "Qvw" named object; BuildSoundRecords to save
// After each operation the page refreshes its lists and calls
// RemoveDeletedClips.
class SoundStore : public CConfigFileObject {
public:
    static constexpr int kSlotCount = 40;
    static constexpr std::uint8_t kNoSlot = 0xFF;
    static constexpr std::uint32_t kHeaderSize = 32;
    static constexpr std::uint32_t kIndexSize = 160;
    static constexpr std::uint32_t kEmptyEntry = 0xFFFFFFFF;
    static constexpr std::uint32_t kDefaultMemorySize = 16777216;
    static constexpr std::uint32_t kReadBlock = 255;
    static constexpr std::uint32_t kWriteBlock = 32;
    static constexpr std::uint32_t kReplyTimeoutMs = 5000;
    static constexpr std::uint32_t kEraseTimeoutMs = 10000;
    static constexpr std::uint32_t kPlayTailMs = 200;

    // Commands (long requests are answered with the top bit cleared).
    static constexpr std::uint8_t kReadMemoryCommand = 0x87;
    static constexpr std::uint8_t kEraseIndexCommand = 0x88;
    static constexpr std::uint8_t kEraseMemoryCommand = 0x8C;
    static constexpr std::uint8_t kWriteMemoryCommand = 0x8E;
    static constexpr std::uint8_t kPlayCommand = 0x50;
    static constexpr std::uint8_t kStopCommand = 0x53;
    static constexpr std::uint32_t kEraseMemoryKey = 0x29D9DF18;

    static constexpr const char* kInvalidHeaderText = "ERROR: No Sound Info, invalid sound header";
    static constexpr const char* kDefragText = "Defrag memory error";
    static constexpr const char* kIndexWriteText = "Index write error";
    static constexpr const char* kAlreadyLoadedText =
        "Sound is already loaded in device and can't be replaced.\n(Upload all sounds to go to rewrite-mode, then try again)";
    static constexpr const char* kFileFilter =
        "SoundFiles(*.wav)|*.wav|Cantor SoundFiles (*.qvw)|*.qvw|All Files(*.*)|*.*||";
    static constexpr const char* kConvertQuestion =
        "Wrong sound format: the devices play PCM WAV files of 8 or 16 kHz with 8 or 16 bits.\n"
        "Convert this recording to 16 kHz 16-bit mono?";

    explicit SoundStore(DeviceLink& link);
    ~SoundStore() override;

    // As a named object the store is of type "Qvw" and writes nothing itself
    // (a page that stores a block of its own overrides the object operations).
    std::string GetTypeName() const override { return "Qvw"; }
    std::string GetExtension() const override { return "qvw"; }

    // M, the device's sound memory in bytes: the announcers read it from
    // their configuration block (and write it back) and take M - 160 as their
    // data limit; 16 MB until read. The Pavo2 display's limit is fixed.
    std::uint32_t GetMemorySize() const { return m_nMemorySize; }
    void SetMemorySize(std::uint32_t size) { m_nMemorySize = size; }

    // The first address sound data must not reach; the index lies just below it.
    virtual std::uint32_t GetDataLimit() const = 0;
    std::uint32_t GetIndexBase() const { return GetDataLimit() - 4; }
    // Sound data stays below the index band.
    std::uint32_t GetDataEnd() const { return GetDataLimit() < kIndexSize ? 0 : GetDataLimit() - kIndexSize; }
    // The slot of the row selected on the page; kNoSlot when none.
    virtual std::uint8_t GetSelectedSlot() const = 0;

    // --- The clip list ---------------------------------------------------------

    const SoundClipList& GetClips() const { return m_clips; }
    // The first clip of `slot` that is not deleted; null for none (and for kNoSlot).
    SoundClip* FindClip(std::uint8_t slot) const;
    SoundClip& AppendClip(std::unique_ptr<SoundClip> clip);
    void RetireAll();
    // Drops and destroys the deleted clips (the page's list refresh).
    void RemoveDeletedClips();

    // Every clip that is not deleted holds samples on the PC (an empty list
    // too): only then may the sound memory be erased and laid out anew.
    bool IsRewriteMode() const;
    std::uint32_t GetTotalBytes() const;
    std::uint32_t GetBytesToDownload() const;
    int GetLiveCount() const;
    // Percent of the data limit that the sounds take; "%d%%" on the pages.
    int GetUsage() const;

    // --- Device traffic --------------------------------------------------------

    // 0x87 [address BE, length] -> 0x07 [length bytes].
    void ReadMemory(std::uint32_t address, std::uint8_t length, std::uint8_t* buffer);
    // 0x8E [address BE, length, data] -> short 0x0E. length <= 32.
    void WriteMemory(std::uint32_t address, std::uint8_t length, const std::uint8_t* data);
    // 0x88 [index base BE] -> short 0x08: every index entry reads 0xFFFFFFFF.
    void EraseIndex();
    // 0x8C [29 D9 DF 18] -> short 0x0C: the whole sound memory reads 0xFF.
    void EraseSoundMemory();

    // Device -> list: the index and the headers; every clip held so far is
    // retired; clips of one header share. Progress 0..41.
    void ReadSoundIndex(ui::ProgressBar* progress);
    // The samples of every clip that lacks them, in reads of 255 bytes.
    void UploadSounds(ui::ProgressBar* progress);
    // Gives each clip to be written its address: from 0 in rewrite mode, else
    // after the highest sound in the device. Throws "Defrag memory error"
    // (and changes nothing) when a sound would reach the index band.
    void AllocateSoundAddresses();
    // List -> device: (rewrite mode) erase, place, erase and write the index
    // (each entry read back), the headers, the samples in writes of 32 bytes.
    void DownloadSounds(ui::ProgressBar* progress);
    // Plays the slot when its clip is in the device and waits for its
    // duration + 200 ms with the front end live. False (nothing sent) otherwise.
    bool PlaySound(std::uint8_t slot);
    // 0x53: the device stops playing.
    void StopPlaying();
    // Every slot's sound in the device, the floor messages first, then the
    // fixed ones; one progress step to start and one per sound played.
    void PlayAllSlots(ui::ProgressBar* progress);

    // --- Files -----------------------------------------------------------------

    // The file for the selected slot: refuses to replace a sound in the
    // device outside rewrite mode (kAlreadyLoadedText), retires the slot's
    // clip, asks for a file and loads it (LoadSoundClipFile); a clip of the
    // same name and sound as one in the list shares it. Returns the appended
    // clip (its slot set to the selected one) or null.
    SoundClip* SelectSoundFile();
    // SelectSoundFile with its refusal shown in a message box.
    SoundClip* TrySelectSoundFile();
    // The selected slot's sound leaves the list, unless it is in the device
    // outside rewrite mode. False when nothing was removed.
    bool RemoveSelectedClip();
    // The selected slot's sound alone as a sound file (the name asked when
    // empty); the name written, empty when nothing was.
    std::string ExportSelectedClip(const std::string& name) const;
    // A "Qvw" named object of a settings file becomes a clip at the end of
    // the list, shared again with an earlier clip of the same name and
    // samples; it replaces a clip of its slot already in the list (two clips
    // of one slot would both be written to the slot's index entry). False for
    // other type names. Throws framework::DamagedFile.
    bool LoadSoundObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data);
    // The named-object records of every clip that holds samples, in list
    // order, to follow a page's settings file (shared clips included, so each
    // slot comes back on opening).
    std::vector<std::uint8_t> BuildSoundRecords() const;
    // A page's save: the sound records after the settings file's bytes when
    // the list has sounds and they are wanted (`withSounds`; nullopt: the
    // user is asked).
    void AppendSoundRecords(std::vector<std::uint8_t>& bytes, std::optional<bool> withSounds) const;

    // Loads a sound file by its extension: "qvw" a sound file, "wav" a WAV
    // file; a WAV file of another format, or a recording of another kind,
    // is converted when `convert` says yes. Null when nothing was loaded.
    // Throws SoundFileError, or WrongSoundFormat when not converted.
    static std::unique_ptr<SoundClip> LoadSoundClipFile(const std::string& fileName, bool (*convert)(const std::string&));

protected:
    DeviceLink& m_soundLink;

private:
    struct Placement {
        SoundClip* clip;
        std::uint32_t address;
    };
    std::vector<Placement> PlanAddresses(bool rewrite) const;
    // A clip in the list that a new clip of the same name and sound may share.
    SoundClip* FindSameSound(const SoundClip& clip) const;

    SoundClipList m_clips;
    std::uint32_t m_nMemorySize = kDefaultMemorySize;
};
