/*
 * Converts between clips and the "Qvw" records, with their 33-byte head, used in settings and
 * sound files. Build writes the record bytes, which the SoundRecord constructor hands to
 * CConfigFileObject for saving, and SoundClipFromRecord reads them back with validation.
 * ParseSoundFile and LoadSoundFile first unwrap a whole sound file holding one named-object
 * record. Damage inside a record surfaces as framework::DamagedFile, which the file functions turn
 * into SoundFileError.
 */
#include "sound/sound_record.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "framework/damaged_file.h"
#include "framework/dialog_product.h"
#include "framework/file_bytes.h"
#include "framework/record_reader.h"
#include "sound/sound_file_error.h"

namespace {

bool IsKnownFormat(std::uint8_t format) {
    return format == SoundClip::kFormat8k8Bit || format == SoundClip::kFormat16k8Bit ||
           format == SoundClip::kFormat8k16Bit || format == SoundClip::kFormat16k16Bit;
}

// Slots 0..7 hold fixed messages and slots 8..39 floor messages.
constexpr std::uint8_t kSlotCount = 40;

}  // namespace

std::vector<std::uint8_t> SoundRecord::Build(const SoundClip& clip) {
    if (!clip.HasSamples()) return {};
    // A shared clip's samples, format and count are those of the clip it shares.
    const SoundClip& owner = *clip.GetOwner();
    // Slot and name come from the clip itself, while format, attribute, count and samples come
    // from its owner, so a shared slot saves as a standalone copy.
    const std::vector<std::uint8_t>& samples = owner.m_samples;
    std::vector<std::uint8_t> bytes(kHeadSize, 0);
    bytes[0] = clip.m_nSlot;
    bytes[1] = owner.m_nFormat;
    bytes[2] = owner.m_nAttribute;
    // The count is stored little-endian at bytes 3..6 and the name at 7..32, zero-padded, which
    // fills the 33-byte head.
    for (int i = 0; i < 4; ++i) bytes[3 + i] = static_cast<std::uint8_t>(owner.m_nCount >> (8 * i));
    const std::string& name = clip.GetName();
    std::copy_n(name.begin(), std::min(name.size(), SoundClip::kMaxNameLength), bytes.begin() + 7);
    // At most the PC byte count is copied: a 16-bit clip of 1000 samples adds 2000 bytes, for a
    // record of 2033.
    const std::size_t n = std::min<std::size_t>(owner.GetPcBytes(), samples.size());
    bytes.insert(bytes.end(), samples.begin(), samples.begin() + static_cast<long>(n));
    return bytes;
}

SoundRecord::SoundRecord(const SoundClip& clip) {
    const std::vector<std::uint8_t> bytes = Build(clip);
    // A clip without samples leaves the object without data; MakeSoundRecord avoids constructing
    // one for such a clip.
    if (!bytes.empty()) SetObjectData(bytes.data(), static_cast<int>(bytes.size()));
}

std::unique_ptr<SoundRecord> MakeSoundRecord(const SoundClip& clip) {
    if (!clip.HasSamples()) return nullptr;
    return std::make_unique<SoundRecord>(clip);
}

std::unique_ptr<SoundClip> SoundClipFromRecord(const std::uint8_t* bytes, std::size_t length) {
    using framework::DamagedFile;
    if (length < SoundRecord::kHeadSize)
        throw DamagedFile("a sound record of " + std::to_string(length) + " bytes is shorter than its head");
    auto clip = std::make_unique<SoundClip>();
    // Head fields are read before validation so the thrown texts can quote them.
    clip->m_nSlot = bytes[0];
    clip->m_nFormat = bytes[1];
    clip->m_nAttribute = bytes[2];
    clip->m_nCount = framework::ReadU32(bytes + 3);
    const char* name = reinterpret_cast<const char*>(bytes + 7);
    clip->SetName(std::string(name, strnlen(name, SoundClip::kMaxNameLength)));
    if (!IsKnownFormat(clip->m_nFormat))
        throw DamagedFile("a sound record has the unknown format " + std::to_string(clip->m_nFormat));
    if (clip->m_nSlot >= kSlotCount)
        throw DamagedFile("a sound record names slot " + std::to_string(clip->m_nSlot));
    const std::size_t samples = length - SoundRecord::kHeadSize;
    // The product is formed in 64 bits so a huge count cannot wrap. Format 4 with count 100 needs
    // exactly 200 sample bytes after the head; any other length throws.
    const std::uint64_t expected = static_cast<std::uint64_t>(clip->m_nCount) * (clip->Is16Bit() ? 2 : 1);
    if (clip->m_nCount == 0 || samples != expected)
        throw DamagedFile("a sound record of " + std::to_string(clip->m_nCount) + " samples holds " +
                          std::to_string(samples) + " sample bytes");
    clip->SetSamples(std::vector<std::uint8_t>(bytes + SoundRecord::kHeadSize, bytes + length));
    return clip;
}

std::unique_ptr<SoundClip> ParseSoundFile(const std::vector<std::uint8_t>& bytes) {
    using namespace framework;
    // Bytes too short for a record header, or starting with another record type, are not a sound
    // file: the result is null, not an error.
    if (bytes.size() < kRecordHeaderSize || ReadU32(bytes.data()) != kNamedObjectRecord) return nullptr;
    const std::uint32_t length = ReadU32(bytes.data() + 4);
    // The size check comes first, so this subtraction cannot wrap. A length past the file's end,
    // or too short for the type name, counts as damage.
    if (length > bytes.size() - kRecordHeaderSize || length < kNameFieldSize)
        throw SoundFileError(CDialogProduct::kDamagedText);
    const std::uint8_t* payload = bytes.data() + kRecordHeaderSize;
    const char* typeName = reinterpret_cast<const char*>(payload);
    // A named object of another type is not a sound: null.
    if (std::string(typeName, strnlen(typeName, kNameFieldSize)) != SoundRecord::kTypeName) return nullptr;
    try {
        return SoundClipFromRecord(payload + kNameFieldSize, length - kNameFieldSize);
    } catch (const DamagedFile&) {
        throw SoundFileError(CDialogProduct::kDamagedText);
    }
}

std::unique_ptr<SoundClip> LoadSoundFile(const std::string& fileName) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = framework::FileBytes::Read(fileName);
    } catch (const std::system_error& e) {
        // Only read failures reported as std::system_error are turned into SoundFileError here;
        // parse errors come from ParseSoundFile already converted.
        throw SoundFileError(framework::FileBytes::Describe("Could not open the file", fileName, e.code().message()));
    }
    return ParseSoundFile(bytes);
}
