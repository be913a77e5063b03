// libFuzzer target: the WAV reader, and the sound record of what it reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "sound/device_companding.h"
#include "sound/sound_file_error.h"
#include "sound/sound_record.h"
#include "sound/wav_file.h"
#include "sound/wrong_sound_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<SoundClip> clip;
    try {
        clip = ParseWavFile(std::span<const std::uint8_t>(data, size), "/fuzz/input.wav");
    } catch (const SoundFileError&) {
        return 0;
    } catch (const WrongSoundFormat&) {
        return 0;
    }
    // A clip holds exactly the samples its count and format say, and its
    // record reads back as the same clip.
    if (clip->m_samples.size() != clip->GetPcBytes() || clip->m_nCount == 0) std::abort();
    const std::vector<std::uint8_t> record = SoundRecord::Build(*clip);
    auto back = SoundClipFromRecord(record.data(), record.size());
    if (SoundRecord::Build(*back) != record) std::abort();
    if (clip->Is16Bit() && EncodeForDevice(*clip).size() != clip->m_nCount) std::abort();
    return 0;
}
