// libFuzzer target: sound files (*.qvw) and sound records arriving as the
// named objects of a settings file, into a sound store.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "framework/damaged_file.h"
#include "framework/record_reader.h"
#include "link/device_link.h"
#include "sound/sound_file_error.h"
#include "sound/sound_record.h"
#include "sound/sound_store.h"

namespace {

class Store : public SoundStore {
public:
    explicit Store(DeviceLink& link) : SoundStore(link) {}
    std::uint32_t GetDataLimit() const override { return kDefaultMemorySize - kIndexSize; }
    std::uint8_t GetSelectedSlot() const override { return kNoSlot; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    try {
        if (auto clip = ParseSoundFile(bytes)) {
            // What loads is written as a sound file that loads as the same clip.
            const std::vector<std::uint8_t> record = SoundRecord::Build(*clip);
            auto again = ParseSoundFile(SoundRecord(*clip).BuildRecord());
            if (!again || SoundRecord::Build(*again) != record) std::abort();
        }
    } catch (const SoundFileError&) {
    }

    static DeviceLink link;  // never used: no device traffic here
    Store store(link);
    try {
        framework::RecordReader reader(bytes);
        while (auto r = reader.Next()) {
            if (r->type != framework::kNamedObjectRecord || r->payload.size() < framework::kNameFieldSize) continue;
            const char* name = reinterpret_cast<const char*>(r->payload.data());
            store.LoadSoundObject(std::string(name, strnlen(name, framework::kNameFieldSize)),
                                  static_cast<std::uint32_t>(r->payload.size() - framework::kNameFieldSize),
                                  r->payload.data() + framework::kNameFieldSize);
        }
    } catch (const framework::DamagedFile&) {
    }
    // What was opened saves again, and every clip of it holds its samples.
    const std::vector<std::uint8_t> saved = store.BuildSoundRecords();
    framework::RecordReader again(saved);
    int records = 0;
    while (again.Next()) ++records;
    if (records != store.GetLiveCount() || !store.IsRewriteMode()) std::abort();
    store.RetireAll();
    store.RemoveDeletedClips();
    return 0;
}
