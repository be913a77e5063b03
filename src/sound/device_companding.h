#pragma once
#include <cstdint>
#include <vector>

class SoundClip;

// The devices keep 16-bit clips as one companded byte per sample: a code laid
// out like a G.711 mu-law code (top bit set for zero and positive values,
// segment and step bits inverted: 0xFF is zero, 0x80 the largest positive
// value, 0x00 the largest negative one), with the devices' own decode values,
// whose largest magnitude is 32256. 8-bit clips travel unchanged.
namespace sound {

// The code of one sample: the nearest decode value, looked up by the sample's
// top 13 bits. 0x7F (negative zero) is never produced.
std::uint8_t EncodeSample(std::int16_t sample);
std::int16_t DecodeSample(std::uint8_t code);
// The 8192-entry table behind EncodeSample: index (sample as unsigned) >> 3.
std::uint8_t EncodeTableEntry(std::uint16_t index);

}  // namespace sound

// The count companded bytes of a 16-bit clip's samples (missing samples count
// as silence).
std::vector<std::uint8_t> EncodeForDevice(const SoundClip& clip);
// Replaces the clip's samples by 2 x count bytes decoded from count codes
// (codes missing from `codes` decode as silence).
void DecodeFromDevice(SoundClip& clip, const std::vector<std::uint8_t>& codes);
