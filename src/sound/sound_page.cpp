#include "sound/sound_page.h"

#include <cstring>
#include <string_view>

#include "framework/damaged_file.h"
#include "framework/file_bytes.h"
#include "framework/record_reader.h"
#include "sound/sound_record.h"

// Scans a settings file for a named-object record whose type name is SoundRecord's. The first 4
// bytes are skipped before records are read. An unreadable or shorter file gives false, and so
// does a damaged record met before any match.
bool SoundPage::FileHasSounds(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = framework::FileBytes::Read(path);
    } catch (const std::exception&) {
        return false;
    }
    if (bytes.size() < 4) return false;
    framework::RecordReader reader(std::span<const std::uint8_t>(bytes).subspan(4), 1);
    try {
        while (auto record = reader.Next()) {
            if (record->type != framework::kNamedObjectRecord || record->payload.size() < framework::kNameFieldSize)
                continue;
            const auto* name = reinterpret_cast<const char*>(record->payload.data());
            // The type name is the payload's first kNameFieldSize bytes, cut at the first zero.
            if (std::string_view(name, strnlen(name, framework::kNameFieldSize)) == SoundRecord::kTypeName) return true;
        }
    } catch (const framework::DamagedFile&) {
    }
    return false;
}
