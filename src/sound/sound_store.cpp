/*
 * Keeps the clip list of one device and moves clips between the PC, files and the device's sound
 * memory, using DeviceLink memory read, write and erase messages. ReadSoundIndex rebuilds the list
 * from the index, which holds one 4-byte address per slot counting down from GetIndexBase, and
 * from the 32-byte headers those addresses point to. UploadSounds then reads the samples, decoding
 * 16-bit ones. DownloadSounds plans addresses, erases everything in rewrite mode, then writes the
 * index, headers and samples. Replaced clips are retired, marked deleted and skipped until
 * RemoveDeletedClips drops them.
 */
#include "sound/sound_store.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "framework/record_writer.h"
#include "link/device_link.h"
#include "link/j_exception.h"
#include "platform/event_wait.h"
#include "sound/device_companding.h"
#include "sound/recording_converter.h"
#include "sound/sound_file_error.h"
#include "sound/sound_page_texts.h"
#include "sound/sound_record.h"
#include "sound/wav_file.h"
#include "sound/wrong_sound_format.h"
#include "ui/progress_bar.h"
#include "ui/requests.h"
#include "ui/wait_cursor.h"

namespace {

// Addresses in requests go most significant byte first, while index entries, counts and headers in
// memory are little-endian.
void PutBigEndian(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

std::uint32_t LittleEndian(const std::uint8_t* in) {
    // The top byte is shifted as unsigned, so a value of 0x80 or more there never passes through a
    // negative int.
    return static_cast<std::uint32_t>(in[0] | in[1] << 8 | in[2] << 16) | static_cast<std::uint32_t>(in[3]) << 24;
}

// The 32-byte header of a sound: format, attribute, count, the name in 26
// bytes (25 characters and a terminator).
std::array<std::uint8_t, SoundStore::kHeaderSize> HeaderOf(const SoundClip& clip) {
    // The header repeats the record head without the slot: format, attribute, count little-endian
    // at 2..5, and the name from 6. The array's zero fill terminates the name.
    std::array<std::uint8_t, SoundStore::kHeaderSize> header{};
    header[0] = clip.m_nFormat;
    header[1] = clip.m_nAttribute;
    for (int i = 0; i < 4; ++i) header[2 + i] = static_cast<std::uint8_t>(clip.m_nCount >> (8 * i));
    const std::string& name = clip.GetName();
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 25), header.begin() + 6);
    return header;
}

// Progress through a bar the page may not have.
void SetRange(ui::ProgressBar* p, int lower, int upper) {
    // These four helpers do nothing when the page passes no bar.
    if (p) p->SetRange(lower, upper);
}
void SetPos(ui::ProgressBar* p, int pos) {
    if (p) p->SetPos(pos);
}
void SetStep(ui::ProgressBar* p, int step) {
    if (p) p->SetStep(step);
}
void StepIt(ui::ProgressBar* p) {
    if (p) p->StepIt();
}

std::string UpperExtension(const std::string& fileName) {
    const std::string base = SoundFileBaseName(fileName);
    const auto dot = base.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : base.substr(dot + 1);
    // Each byte goes through unsigned char so toupper gets a valid value for bytes above 127.
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

bool AskToConvert(const std::string&) {
    // Any answer but Yes declines the conversion.
    return ui::AfxMessageBox(SoundStore::kConvertQuestion, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

}  // namespace

SoundStore::SoundStore(DeviceLink& link) : m_soundLink(link) {}

SoundStore::~SoundStore() = default;

// --- The clip list -------------------------------------------------------------

SoundClip* SoundStore::FindClip(std::uint8_t slot) const {
    // Deleted clips stay in the list and are skipped, so this finds the first live clip of the
    // slot in list order.
    if (slot == kNoSlot) return nullptr;
    for (const auto& clip : m_clips)
        if (!clip->m_bDeleted && clip->m_nSlot == slot) return clip.get();
    return nullptr;
}

SoundClip& SoundStore::AppendClip(std::unique_ptr<SoundClip> clip) {
    m_clips.push_back(std::move(clip));
    // The clips live in unique_ptrs, so the returned reference stays valid when the vector grows.
    return *m_clips.back();
}

void SoundStore::RetireAll() {
    // Each Retire hands samples to the first sharer, which is itself retired later in the loop, so
    // every clip ends up deleted.
    for (const auto& clip : m_clips)
        if (!clip->m_bDeleted) clip->Retire(m_clips);
}

void SoundStore::RemoveDeletedClips() {
    std::erase_if(m_clips, [](const std::unique_ptr<SoundClip>& clip) { return clip->m_bDeleted; });
}

bool SoundStore::IsRewriteMode() const {
    // True when every live clip holds samples on the PC, its own or shared, so the whole sound
    // memory can be rebuilt from the PC. An empty list also counts as rewrite mode.
    return std::all_of(m_clips.begin(), m_clips.end(),
                       [](const auto& clip) { return clip->m_bDeleted || clip->HasSamples(); });
}

std::uint32_t SoundStore::GetTotalBytes() const {
    std::uint32_t total = 0;
    for (const auto& clip : m_clips)
        if (!clip->m_bShared && !clip->m_bDeleted) total += clip->m_nCount + kHeaderSize;
    return total;
}

std::uint32_t SoundStore::GetBytesToDownload() const {
    if (IsRewriteMode()) return GetTotalBytes();
    std::uint32_t total = 0;
    for (const auto& clip : m_clips)
        if (!clip->m_bShared && !clip->m_bDeleted && !clip->m_bInDevice) total += clip->m_nCount + kHeaderSize;
    return total;
}

int SoundStore::GetLiveCount() const {
    return static_cast<int>(std::count_if(m_clips.begin(), m_clips.end(), [](const auto& c) { return !c->m_bDeleted; }));
}

int SoundStore::GetUsage() const {
    const std::uint32_t limit = GetDataLimit();
    if (limit == 0) return 0;
    // The 64-bit product keeps total times 100 from wrapping; a limit of 0 gives 0.
    return static_cast<int>(std::uint64_t{GetTotalBytes()} * 100 / limit);
}

// --- Device traffic --------------------------------------------------------------

void SoundStore::ReadMemory(std::uint32_t address, std::uint8_t length, std::uint8_t* buffer) {
    std::uint8_t request[5];
    // The request is a 4-byte big-endian address plus the byte count; callers read the returned
    // data from buffer offset 2.
    PutBigEndian(request, address);
    request[4] = length;
    m_soundLink.sendMessage(kReadMemoryCommand, request, sizeof request);
    m_soundLink.readFixedReply(kReplyTimeoutMs, kReadMemoryCommand & 0x7F, length + 3u, buffer);
}

void SoundStore::WriteMemory(std::uint32_t address, std::uint8_t length, const std::uint8_t* data) {
    std::uint8_t request[5 + kWriteBlock];
    // Longer writes are cut to one block so the request fits its buffer, which is why callers
    // split data into kWriteBlock pieces.
    length = std::min<std::uint8_t>(length, kWriteBlock);
    PutBigEndian(request, address);
    request[4] = length;
    std::copy_n(data, length, request + 5);
    m_soundLink.sendMessage(kWriteMemoryCommand, request, static_cast<std::uint8_t>(length + 5));
    m_soundLink.readShortReply(kReplyTimeoutMs, kWriteMemoryCommand & 0x7F);
}

void SoundStore::EraseIndex() {
    std::uint8_t request[4];
    // Erases the index at GetIndexBase and leaves the samples untouched.
    PutBigEndian(request, GetIndexBase());
    m_soundLink.sendMessage(kEraseIndexCommand, request, sizeof request);
    m_soundLink.readShortReply(kEraseTimeoutMs, kEraseIndexCommand & 0x7F);
}

void SoundStore::EraseSoundMemory() {
    std::uint8_t request[4];
    // The whole sound memory is erased by a request carrying kEraseMemoryKey.
    PutBigEndian(request, kEraseMemoryKey);
    m_soundLink.sendMessage(kEraseMemoryCommand, request, sizeof request);
    m_soundLink.readShortReply(kEraseTimeoutMs, kEraseMemoryCommand & 0x7F);
}

void SoundStore::ReadSoundIndex(ui::ProgressBar* progress) {
    SetRange(progress, 0, kSlotCount + 1);
    SetPos(progress, 0);
    SetStep(progress, 1);
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    // One read covers all entries. It starts kIndexSize - 4 bytes below the index base, so the
    // last 4 data bytes are slot 0 and slot s lies 4 x s bytes below it.
    ReadMemory(GetIndexBase() - (kIndexSize - 4), kIndexSize, buffer);
    std::uint32_t entries[kSlotCount];
    for (int s = 0; s < kSlotCount; ++s) entries[s] = LittleEndian(buffer + 2 + (kIndexSize - 4) - 4 * s);
    SetPos(progress, 1);

    // Every current clip is retired before the device's clips are appended, so FindClip then finds
    // only what the device holds.
    RetireAll();
    std::vector<SoundClip*> read;
    for (int s = 0; s < kSlotCount; ++s) {
        StepIt(progress);
        const std::uint32_t entry = entries[s];
        // kEmptyEntry marks a slot without sound.
        if (entry == kEmptyEntry) continue;
        // A header past the data limit cannot be one the store wrote.
        if (entry > GetDataLimit() - kHeaderSize || GetDataLimit() < kHeaderSize) throw JException(kInvalidHeaderText);
        ReadMemory(entry, kHeaderSize, buffer);
        const std::uint8_t* header = buffer + 2;
        // A format byte of 0xFF is rejected as an invalid header.
        if (header[0] == 0xFF) throw JException(kInvalidHeaderText);
        auto clip = std::make_unique<SoundClip>();
        clip->m_nSlot = static_cast<std::uint8_t>(s);
        clip->m_nAddress = static_cast<std::int32_t>(entry);
        clip->m_nFormat = header[0];
        clip->m_nAttribute = header[1];
        clip->m_bInDevice = true;
        clip->m_nCount = LittleEndian(header + 2);
        // A count reaching past the data limit would have the upload ask for
        // gigabytes: the header is not a sound's.
        if (std::uint64_t{entry} + kHeaderSize + clip->m_nCount > GetDataLimit()) throw JException(kInvalidHeaderText);
        const char* name = reinterpret_cast<const char*>(header + 6);
        clip->SetName(std::string(name, strnlen(name, SoundClip::kMaxNameLength)));
        read.push_back(&AppendClip(std::move(clip)));
    }
    // Slots whose entries point to the same header share it: each later slot shares the first one
    // read with that address, so the device's data is counted once.
    for (std::size_t p = 0; p < read.size(); ++p)
        for (std::size_t q = p + 1; q < read.size(); ++q)
            if (!read[q]->m_bShared && read[q]->GetDeviceAddress() == read[p]->GetDeviceAddress())
                read[q]->ShareWith(read[p]);
}

void SoundStore::UploadSounds(ui::ProgressBar* progress) {
    // The range counts read blocks over the headers and samples of all live stand-alone clips, an
    // estimate of the reads below.
    SetRange(progress, 0, static_cast<int>(GetTotalBytes() / kReadBlock));
    int k = 0;
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    for (const auto& clip : m_clips) {
        // Only live stand-alone clips that have a header in the device and no samples on the PC
        // are read.
        if (clip->m_bDeleted || clip->m_bShared || clip->HasSamples() || clip->m_nAddress < 0) continue;
        std::vector<std::uint8_t> bytes(std::size_t{clip->m_nCount} + kReadBlock);
        std::uint32_t a = static_cast<std::uint32_t>(clip->m_nAddress) + kHeaderSize;
        // count / kReadBlock + 1 reads cover the samples. The extra kReadBlock of room takes the
        // last block whole, and the resize then cuts to the count. For a block size of 64, 130
        // samples take 3 reads.
        const std::uint32_t blocks = clip->m_nCount / kReadBlock + 1;
        for (std::uint32_t b = 0; b < blocks; ++b, a += kReadBlock) {
            ReadMemory(a, kReadBlock, buffer);
            std::copy_n(buffer + 2, kReadBlock, bytes.begin() + static_cast<long>(b * kReadBlock));
            SetPos(progress, k++);
        }
        bytes.resize(clip->m_nCount);
        // 16-bit clips arrive companded, one byte per sample, and are decoded to two bytes per
        // sample; 8-bit clips are kept as read.
        if (clip->Is16Bit())
            DecodeFromDevice(*clip, bytes);
        else
            clip->SetSamples(std::move(bytes));
    }
}

std::vector<SoundStore::Placement> SoundStore::PlanAddresses(bool rewrite) const {
    std::uint64_t start = 0;
    // Outside rewrite mode, new sounds go after the highest end of any sound already in the
    // device: one at 1000 with 500 samples puts the next at 1532. In rewrite mode they start at 0.
    if (!rewrite)
        for (const auto& clip : m_clips)
            if (!clip->m_bDeleted && clip->m_bInDevice && clip->m_nAddress >= 0)
                start = std::max<std::uint64_t>(start, std::uint64_t(clip->m_nAddress) + clip->m_nCount + kHeaderSize);
    std::vector<Placement> plan;
    for (const auto& clip : m_clips) {
        // Shared clips need no space of their own, and clips already in the device keep their
        // address unless everything is rewritten.
        if (clip->m_bDeleted || clip->m_bShared || (clip->m_bInDevice && !rewrite)) continue;
        const std::uint64_t end = start + clip->m_nCount + kHeaderSize;
        // The index band just below the data limit is no place for samples.
        if (end > GetDataEnd()) throw JException(kDefragText);
        plan.push_back({clip.get(), static_cast<std::uint32_t>(start)});
        start = end;
    }
    return plan;
}

void SoundStore::AllocateSoundAddresses() {
    // Only assigns the planned addresses; nothing is written to the device.
    for (const Placement& p : PlanAddresses(IsRewriteMode())) p.clip->m_nAddress = static_cast<std::int32_t>(p.address);
}

void SoundStore::DownloadSounds(ui::ProgressBar* progress) {
    const bool rewrite = IsRewriteMode();
    // The sounds must fit before anything is erased: erasing first would lose
    // every sound in the device for a download that cannot be done.
    const std::vector<Placement> plan = PlanAddresses(rewrite);
    if (rewrite) {
        ui::WaitCursor wait;
        EraseSoundMemory();
        // After the erase nothing is in the device, so every clip is written again below.
        for (const auto& clip : m_clips) clip->m_bInDevice = false;
    }
    for (const Placement& p : plan) p.clip->m_nAddress = static_cast<std::int32_t>(p.address);

    int blocks = 0;
    // Each clip costs count / kWriteBlock + 1 steps, matching the full-block steps plus one final
    // step in the write loop.
    for (const Placement& p : plan) blocks += static_cast<int>(p.clip->m_nCount / kWriteBlock + 1);
    SetStep(progress, 1);
    SetRange(progress, 0, blocks);

    // The index is erased and rewritten whole on every download, in either mode.
    EraseIndex();
    std::uint8_t buffer[DeviceLink::kMaxFrameSize];
    for (const auto& clip : m_clips) {
        // Slots beyond the index have no entry and are skipped.
        if (clip->m_bDeleted || clip->m_nSlot >= kSlotCount) continue;
        const auto address = static_cast<std::uint32_t>(clip->GetDeviceAddress());
        const std::uint8_t entry[4] = {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                                       static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 24)};
        // Slot s's entry sits 4 x s bytes below the index base, the same layout ReadSoundIndex
        // reads.
        const std::uint32_t at = GetIndexBase() - 4u * clip->m_nSlot;
        WriteMemory(at, 4, entry);
        ReadMemory(at, 4, buffer);
        // Each entry is read back and compared, and a mismatch stops the download with
        // kIndexWriteText.
        if (!std::equal(entry, entry + 4, buffer + 2)) throw JException(kIndexWriteText);
    }
    StepIt(progress);

    for (const auto& clip : m_clips) {
        if (clip->m_bDeleted) continue;
        // A shared clip rewrites the header of the sound it plays.
        const SoundClip& owner = *clip->GetOwner();
        const auto address = static_cast<std::uint32_t>(owner.m_nAddress);
        const auto header = HeaderOf(owner);
        // Headers are rewritten even for clips kept in the device.
        WriteMemory(address, kHeaderSize, header.data());
        if (clip->m_bInDevice && !rewrite) continue;
        if (!clip->m_bShared) {
            // 16-bit samples are companded to one byte each, so m_nCount bytes go to the device in
            // both cases.
            const std::vector<std::uint8_t> bytes = clip->Is16Bit() ? EncodeForDevice(*clip) : clip->m_samples;
            const std::uint32_t count = std::min<std::uint32_t>(clip->m_nCount, static_cast<std::uint32_t>(bytes.size()));
            std::uint32_t done = 0;
            // Full blocks go first, then the remainder: for a 128-byte block, 300 bytes are
            // written as 128, 128 and 44.
            for (; count - done >= kWriteBlock; done += kWriteBlock) {
                WriteMemory(address + kHeaderSize + done, kWriteBlock, bytes.data() + done);
                StepIt(progress);
            }
            if (count > done)
                WriteMemory(address + kHeaderSize + done, static_cast<std::uint8_t>(count - done), bytes.data() + done);
            StepIt(progress);
        }
        // Shared clips are marked in the device too, once their owner's header has been written.
        clip->m_bInDevice = true;
    }
}

bool SoundStore::PlaySound(std::uint8_t slot) {
    const SoundClip* clip = FindClip(slot);
    // Only a clip in the device can be played.
    if (!clip || !clip->m_bInDevice) return false;
    m_soundLink.sendCommand(kPlayCommand, slot, 0, 0);
    // The call waits, keeping events handled, for the owner's duration, since that is the sound
    // played, plus kPlayTailMs.
    platform::sleepWithEvents(clip->GetOwner()->GetDurationMs() + kPlayTailMs);
    return true;
}

void SoundStore::StopPlaying() { m_soundLink.sendCommand(kStopCommand, 0, 0); }

void SoundStore::PlayAllSlots(ui::ProgressBar* progress) {
    SetRange(progress, 0, GetLiveCount() + 1);
    SetStep(progress, 1);
    StepIt(progress);
    constexpr int kFixedSlots = 8;
    for (int i = 0; i < kSlotCount; ++i) {
        // Floor messages play first: i from 0 to 39 gives slots 8..39, then 0..7. Empty slots add
        // no progress step.
        const auto slot = static_cast<std::uint8_t>((i + kFixedSlots) % kSlotCount);
        if (PlaySound(slot)) StepIt(progress);
    }
}

// --- Files -----------------------------------------------------------------------

std::unique_ptr<SoundClip> SoundStore::LoadSoundClipFile(const std::string& fileName,
                                                         bool (*convert)(const std::string&)) {
    // The extension alone picks the reader: QVW, WAV, or, with a convert callback, any other file
    // libsndfile accepts.
    const std::string ext = UpperExtension(fileName);
    std::unique_ptr<SoundClip> clip;
    if (ext == "QVW") {
        clip = LoadSoundFile(fileName);
    } else if (ext == "WAV") {
        try {
            clip = LoadWavFile(fileName);
        } catch (const WrongSoundFormat&) {
            // A WAV file the devices cannot take is converted only when the callback agrees;
            // otherwise WrongSoundFormat propagates.
            if (!convert || !convert(fileName)) throw;
            clip = ConvertRecording(fileName);
        }
    } else if (convert && IsConvertibleRecording(fileName) && convert(fileName)) {
        clip = ConvertRecording(fileName);
    }
    // Every loaded clip, QVW included, takes its name from the file's base name.
    if (clip) clip->SetName(SoundFileBaseName(fileName));
    return clip;
}

SoundClip* SoundStore::FindSameSound(const SoundClip& clip) const {
    for (const auto& other : m_clips) {
        // Candidates must be live, other than clip itself, and carry the same name.
        if (other.get() == &clip || other->m_bDeleted || other->GetName() != clip.GetName()) continue;
        const SoundClip& owner = *other->GetOwner();
        // Format and count are compared on the owner, since a shared clip plays its owner's sound.
        if (owner.m_nFormat != clip.m_nFormat || owner.m_nCount != clip.m_nCount) continue;
        // A sound only in the device is known by its header; one on the PC by its samples.
        if (!owner.HasSamples() || owner.m_samples == clip.m_samples) return other.get();
    }
    return nullptr;
}

SoundClip* SoundStore::SelectSoundFile() {
    const std::uint8_t slot = GetSelectedSlot();
    if (SoundClip* old = FindClip(slot)) {
        // A clip in the device can be replaced only in rewrite mode; otherwise kAlreadyLoadedText
        // is thrown before any dialog opens.
        if (old->m_bInDevice && !IsRewriteMode()) throw JException(kAlreadyLoadedText);
        // The old clip is retired before the dialog opens, so from here on the slot has no live
        // clip unless a new one is added below.
        old->Retire(m_clips);
    }
    const std::string fileName =
        ui::GetOpenFileName(kFileFilter, "wav", {}, ui::OFN_FILEMUSTEXIST | ui::OFN_HIDEREADONLY);
    if (fileName.empty()) return nullptr;
    std::unique_ptr<SoundClip> clip;
    try {
        clip = LoadSoundClipFile(fileName, &AskToConvert);
    } catch (const WrongSoundFormat&) {
        return nullptr;  // the conversion was declined
    } catch (const SoundFileError& e) {
        // Read errors are shown and no clip is added.
        ui::AfxMessageBox(e.what(), ui::MB_OK | ui::MB_ICONERROR);
        return nullptr;
    }
    if (!clip) return nullptr;
    clip->m_nSlot = slot;
    // A sound identical to one already in the list is shared, not stored twice.
    if (SoundClip* same = FindSameSound(*clip)) clip->ShareWith(same);
    return &AppendClip(std::move(clip));
}

SoundClip* SoundStore::TrySelectSoundFile() {
    try {
        // A JException from the selection is shown as a message and gives null.
        return SelectSoundFile();
    } catch (const JException& e) {
        ui::AfxMessageBox(e.GetText());
    }
    return nullptr;
}

bool SoundStore::RemoveSelectedClip() {
    SoundClip* clip = FindClip(GetSelectedSlot());
    // Same rule as the Remove button: a clip in the device stays unless the store is in rewrite
    // mode.
    if (!clip || (clip->m_bInDevice && !IsRewriteMode())) return false;
    clip->Retire(m_clips);
    return true;
}

std::string SoundStore::ExportSelectedClip(const std::string& name) const {
    const SoundClip* clip = FindClip(GetSelectedSlot());
    if (!clip || !clip->HasSamples()) return {};
    SoundRecord record(*clip);
    // An empty name lets the record's SaveAs ask for one; otherwise the given name is returned on
    // success and an empty string on failure.
    if (name.empty()) return record.SaveAs();
    return record.SaveAsFile(name) ? name : std::string();
}

bool SoundStore::LoadSoundObject(const std::string& typeName, std::uint32_t length, const std::uint8_t* data) {
    // Objects of other types are left to the caller, which is told so by false.
    if (typeName != SoundRecord::kTypeName) return false;
    // DamagedFile from a bad record propagates to the caller.
    std::unique_ptr<SoundClip> clip = SoundClipFromRecord(data, length);
    // A record replaces the clip now in its slot.
    if (SoundClip* old = FindClip(clip->m_nSlot)) old->Retire(m_clips);
    // A slot saved with the samples of another slot shares them again, so
    // the device stores them once.
    if (SoundClip* same = FindSameSound(*clip); same && same->HasSamples()) clip->ShareWith(same);
    AppendClip(std::move(clip));
    return true;
}

void SoundStore::AppendSoundRecords(std::vector<std::uint8_t>& bytes, std::optional<bool> withSounds) const {
    // With no live clip, nothing is appended and no question is asked.
    if (GetLiveCount() == 0) return;
    // A given withSounds answers the question; nullopt asks it, and only Yes adds the records.
    if (withSounds ? !*withSounds
                   : ui::AfxMessageBox(sound_texts::kSaveSoundsQuestion, ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    const std::vector<std::uint8_t> records = BuildSoundRecords();
    bytes.insert(bytes.end(), records.begin(), records.end());
}

std::vector<std::uint8_t> SoundStore::BuildSoundRecords() const {
    framework::RecordWriter writer;
    for (const auto& clip : m_clips) {
        if (clip->m_bDeleted) continue;
        const std::vector<std::uint8_t> record = SoundRecord::Build(*clip);
        // Clips without samples on the PC give empty records and are left out, so a sound held
        // only in the device is not saved.
        if (!record.empty()) writer.NamedObject(SoundRecord::kTypeName, record.data(), record.size());
    }
    return writer.Take();
}
