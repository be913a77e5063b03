/*
 * Reads any recording libsndfile can open, averages its channels into one, and streams that mono
 * signal through a one-channel libsamplerate converter to 16 kHz. It then packs the result as
 * signed 16-bit little-endian samples of a new format-16 clip. Reading and resampling go 4096
 * frames at a time, so memory grows only with the output, which is capped at the devices' largest
 * sound memory. Both library handles are owned by small wrappers that release them on every exit,
 * including the exceptions Fail throws.
 */
#include "sound/recording_converter.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "framework/file_bytes.h"
#include "sound/sound_file_error.h"
#include "sound/wav_file.h"

namespace {

constexpr double kTargetRate = 16000;
// The largest sound memory of the devices: longer recordings fit nowhere.
constexpr std::size_t kMaxSamples = 16u << 20;
// Frames read per block; the input, mono and output buffers are all sized from it.
constexpr sf_count_t kBlockFrames = 4096;

// Every failure here becomes a SoundFileError whose text names the file and the reason, so callers
// catch one type.
[[noreturn]] void Fail(const std::string& fileName, const std::string& reason) {
    throw SoundFileError(framework::FileBytes::Describe("Could not convert the recording", fileName, reason));
}

// Owns an SNDFILE opened for reading. sf_open fills m_info, and a failed open leaves the handle
// null, which callers test through get() before they trust info().
class SoundFileHandle {
public:
    explicit SoundFileHandle(const std::string& fileName) { m_file = sf_open(fileName.c_str(), SFM_READ, &m_info); }
    ~SoundFileHandle() {
        if (m_file) sf_close(m_file);
    }
    SoundFileHandle(const SoundFileHandle&) = delete;
    SoundFileHandle& operator=(const SoundFileHandle&) = delete;
    SNDFILE* get() const { return m_file; }
    const SF_INFO& info() const { return m_info; }

private:
    SF_INFO m_info{};
    SNDFILE* m_file = nullptr;
};

// Owns a one-channel medium-quality sinc converter; construction throws through Fail when
// libsamplerate cannot create it.
class Resampler {
public:
    Resampler(const std::string& fileName) {
        int error = 0;
        m_state = src_new(SRC_SINC_MEDIUM_QUALITY, 1, &error);
        if (!m_state) Fail(fileName, src_strerror(error));
    }
    ~Resampler() { src_delete(m_state); }
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;
    SRC_STATE* get() const { return m_state; }

private:
    SRC_STATE* m_state = nullptr;
};

}  // namespace

// Only opens the file and checks that its header names at least one channel and a positive rate.
// No samples are read and the ratio is not checked, so ConvertRecording can still fail on a file
// accepted here.
bool IsConvertibleRecording(const std::string& fileName) {
    SoundFileHandle file(fileName);
    return file.get() && file.info().channels > 0 && file.info().samplerate > 0;
}

std::unique_ptr<SoundClip> ConvertRecording(const std::string& fileName) {
    SoundFileHandle file(fileName);
    if (!file.get()) Fail(fileName, sf_strerror(nullptr));
    const int channels = file.info().channels;
    const int rate = file.info().samplerate;
    if (channels <= 0 || rate <= 0) Fail(fileName, "it names no channels or no sample rate");
    // Example: a 44100 Hz file gives 16000 / 44100 ≈ 0.363, so 4096 input frames yield about 1486
    // output frames; the output buffer adds 64 frames of slack to that.
    const double ratio = kTargetRate / rate;
    if (!src_is_valid_ratio(ratio)) Fail(fileName, "its sample rate of " + std::to_string(rate) + " Hz");

    Resampler resampler(fileName);
    std::vector<float> frames(static_cast<std::size_t>(kBlockFrames * channels));
    std::vector<float> mono(static_cast<std::size_t>(kBlockFrames));
    std::vector<float> out(static_cast<std::size_t>(kBlockFrames * ratio) + 64);
    std::vector<float> result;
    bool end = false;
    while (true) {
        // Once end is set, no more reads happen and later passes only flush the converter with
        // zero input frames. A read error is treated like the end of the file.
        sf_count_t got = end ? 0 : sf_readf_float(file.get(), frames.data(), kBlockFrames);
        if (got < 0) got = 0;
        if (got == 0) end = true;
        for (sf_count_t i = 0; i < got; ++i) {
            // Channels are averaged, not summed, so the mix stays in range: a stereo frame of 0.5
            // and -0.1 becomes 0.2.
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += frames[static_cast<std::size_t>(i * channels + c)];
            mono[static_cast<std::size_t>(i)] = sum / static_cast<float>(channels);
        }
        SRC_DATA data{};
        data.data_in = mono.data();
        data.input_frames = static_cast<long>(got);
        data.src_ratio = ratio;
        data.end_of_input = end ? 1 : 0;
        // The resampler may hold input back; feed the same block until it is taken.
        do {
            data.data_out = out.data();
            data.output_frames = static_cast<long>(out.size());
            if (const int error = src_process(resampler.get(), &data)) Fail(fileName, src_strerror(error));
            result.insert(result.end(), out.begin(), out.begin() + data.output_frames_gen);
            // The cap is checked after every pass, so a long file fails as soon as it exceeds 16 x
            // 2^20 samples rather than after being read whole.
            if (result.size() > kMaxSamples) Fail(fileName, "it is longer than any device's sound memory holds");
            if (data.input_frames_used == 0 && data.output_frames_gen == 0) break;  // nothing moves: never spin
            // After the end of input, the loop keeps calling the converter, which drains the
            // samples it still holds, until a pass generates nothing.
            data.data_in += data.input_frames_used;
            data.input_frames -= data.input_frames_used;
        } while (data.input_frames > 0 || (end && data.output_frames_gen > 0));
        if (end) break;
    }
    if (result.empty()) Fail(fileName, "it holds no samples");

    std::vector<short> pcm(result.size());
    // libsamplerate scales floats in -1..1 to the 16-bit range and clips values outside it.
    src_float_to_short_array(result.data(), pcm.data(), static_cast<int>(result.size()));
    std::vector<std::uint8_t> samples(2 * pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        // Each sample is written low byte first through its unsigned bit pattern: -2 is 0xFFFE and
        // becomes the bytes 0xFE, 0xFF.
        const auto value = static_cast<std::uint16_t>(pcm[i]);
        samples[2 * i] = static_cast<std::uint8_t>(value);
        samples[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    auto clip = std::make_unique<SoundClip>();
    // m_nCount is the sample count, half the byte length of the buffer handed to SetSamples.
    clip->SetName(SoundFileBaseName(fileName));
    clip->m_nFormat = SoundClip::kFormat16k16Bit;
    clip->m_nCount = static_cast<std::uint32_t>(pcm.size());
    clip->SetSamples(std::move(samples));
    return clip;
}
