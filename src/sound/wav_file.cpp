#include "sound/wav_file.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "framework/file_bytes.h"
#include "sound/sound_file_error.h"
#include "sound/wrong_sound_format.h"

namespace {

constexpr std::size_t kDataScanLimit = 10000;

// Reads the file's fields in order; running out of bytes is an invalid file.
class FieldReader {
public:
    FieldReader(std::span<const std::uint8_t> bytes, const std::string& fileName)
        : m_bytes(bytes), m_fileName(fileName) {}

    std::span<const std::uint8_t> Take(std::size_t n, const char* what) {
        if (m_bytes.size() - m_pos < n) Invalid(std::string("the file ends before ") + what);
        auto field = m_bytes.subspan(m_pos, n);
        m_pos += n;
        return field;
    }
    void Expect(const char* text, const char* what) {
        const std::size_t n = std::strlen(text);
        auto field = Take(n, what);
        if (!std::equal(field.begin(), field.end(), text)) Invalid(std::string("no ") + what);
    }
    std::uint32_t U16() {
        auto f = Take(2, "the end of the format chunk");
        return f[0] | f[1] << 8;
    }
    std::uint32_t U32(const char* what) {
        auto f = Take(4, what);
        return static_cast<std::uint32_t>(f[0] | f[1] << 8 | f[2] << 16) | static_cast<std::uint32_t>(f[3]) << 24;
    }
    // Single bytes until `byte` has been read, at most `limit` of them.
    void SkipPast(std::uint8_t byte, std::size_t limit) {
        for (std::size_t i = 0; i < limit && m_pos < m_bytes.size(); ++i)
            if (m_bytes[m_pos++] == byte) return;
    }
    std::size_t Left() const { return m_bytes.size() - m_pos; }

    [[noreturn]] void Invalid(const std::string& reason) const {
        throw SoundFileError(framework::FileBytes::Describe("Not a valid WAV file", m_fileName, reason));
    }

private:
    std::span<const std::uint8_t> m_bytes;
    const std::string& m_fileName;
    std::size_t m_pos = 0;
};

std::uint8_t FormatOf(std::uint32_t tag, std::uint32_t rate, std::uint32_t bits) {
    if (tag != 1) return 0;
    if (rate == 8000 && bits == 8) return SoundClip::kFormat8k8Bit;
    if (rate == 8000 && bits == 16) return SoundClip::kFormat8k16Bit;
    if (rate == 16000 && bits == 8) return SoundClip::kFormat16k8Bit;
    if (rate == 16000 && bits == 16) return SoundClip::kFormat16k16Bit;
    return 0;
}

}  // namespace

std::string SoundFileBaseName(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

std::unique_ptr<SoundClip> ParseWavFile(std::span<const std::uint8_t> bytes, const std::string& fileName) {
    FieldReader in(bytes, fileName);
    in.Expect("RIFF", "\"RIFF\" at the start");
    in.U32("the RIFF size");
    in.Expect("WAVEfmt ", "\"WAVEfmt \" after the RIFF size");
    in.U32("the format chunk");
    const std::uint32_t tag = in.U16();
    in.U16();  // channels
    const std::uint32_t rate = in.U32("the end of the format chunk");
    in.U32("the end of the format chunk");  // byte rate
    in.U16();                               // block alignment
    const std::uint32_t bits = in.U16();
    in.SkipPast('d', kDataScanLimit);
    in.Expect("ata", "\"data\" chunk within 10000 bytes of the format chunk");
    const std::uint32_t dataSize = in.U32("the data size");

    const std::uint8_t format = FormatOf(tag, rate, bits);
    if (!format) throw WrongSoundFormat();
    // A size beyond what the file holds is a damaged or lying header: taking
    // it would read past the end or fill the clip with garbage.
    if (dataSize > in.Left())
        in.Invalid("its data chunk claims " + std::to_string(dataSize) + " bytes, the file holds " +
                   std::to_string(in.Left()));

    // A clip without samples would pass for one that is only in the device.
    if (dataSize < bits / 8) in.Invalid("it holds no samples");

    auto clip = std::make_unique<SoundClip>();
    clip->SetName(SoundFileBaseName(fileName));
    clip->m_nFormat = format;
    clip->m_nCount = bits == 16 ? dataSize / 2 : dataSize;
    // A 16-bit file with an odd size keeps whole samples only.
    auto data = in.Take(clip->GetPcBytes(), "the samples");
    clip->SetSamples(std::vector<std::uint8_t>(data.begin(), data.end()));
    return clip;
}

std::unique_ptr<SoundClip> LoadWavFile(const std::string& fileName) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = framework::FileBytes::Read(fileName);
    } catch (const std::system_error& e) {
        throw SoundFileError(framework::FileBytes::Describe("Could not open the file", fileName, e.code().message()));
    }
    return ParseWavFile(bytes, fileName);
}
