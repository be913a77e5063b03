/*
 * Builds RIFF/WAVE byte images, little-endian, from a WavFormat description whose fields a test
 * may set to inconsistent values, and writes and reads them as binary files. WavOf fills a format
 * from its arguments, BuildWav serialises it through the PutU16, PutU32 and PutText helpers, and
 * Ramp supplies sample bytes that are easy to tell apart.
 */
#pragma once
// WAV files built byte by byte for the sound tests.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct WavFormat {
    std::uint16_t tag = 1;  // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 16000;
    std::uint16_t bits = 16;
    std::vector<std::uint8_t> between;     // whole chunks between "fmt " and "data"
    std::vector<std::uint8_t> data;
    // When set, this replaces the size written in the data chunk header, while data still holds
    // the bytes actually appended.
    std::optional<std::uint32_t> dataSize;  // a header that lies about it
};

inline WavFormat WavOf(std::uint32_t rate, std::uint16_t bits, std::vector<std::uint8_t> data = {},
                    std::uint16_t channels = 1, std::uint16_t tag = 1) {
    WavFormat w;
    w.tag = tag;
    w.channels = channels;
    w.rate = rate;
    w.bits = bits;
    w.data = std::move(data);
    return w;
}

// Writes the low 16 bits least significant byte first, so 0x1234 gives 0x34 then 0x12; any higher
// bits are dropped.
inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
inline void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
    for (char c : text) out.push_back(static_cast<std::uint8_t>(c));
}

inline std::vector<std::uint8_t> BuildWav(const WavFormat& w) {
    std::vector<std::uint8_t> out;
    PutText(out, "RIFF");
    // The RIFF size counts everything after its own 8-byte header: 4 for "WAVE", 24 for the fmt
    // chunk (8 header plus 16 body) and 8 for the data header make 36, plus the extra chunks and
    // the data. With 100 data bytes and nothing between, that is 136.
    PutU32(out, static_cast<std::uint32_t>(36 + w.between.size() + w.data.size()));
    PutText(out, "WAVEfmt ");
    PutU32(out, 16);
    PutU16(out, w.tag);
    PutU16(out, w.channels);
    PutU32(out, w.rate);
    // Byte rate and block align come from the other fields by integer division, so 16000 Hz mono
    // at 16 bits gives 32000 and 2.
    PutU32(out, w.rate * w.channels * w.bits / 8);
    PutU16(out, w.channels * w.bits / 8);
    PutU16(out, w.bits);
    out.insert(out.end(), w.between.begin(), w.between.end());
    PutText(out, "data");
    PutU32(out, w.dataSize.value_or(static_cast<std::uint32_t>(w.data.size())));
    out.insert(out.end(), w.data.begin(), w.data.end());
    return out;
}

// A ramp of n bytes.
inline std::vector<std::uint8_t> Ramp(std::size_t n, unsigned seed = 0) {
    std::vector<std::uint8_t> out(n);
    // The value is taken modulo 256: with seed 0 it runs 0, 7, 14, ... and wraps at i = 37, where
    // 259 becomes 3.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return out;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement; a failure to
// open is not reported.
inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Nothing signals an error here: a file that cannot be opened gives an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testsupport
